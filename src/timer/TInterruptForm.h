#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class TProjectTimerFrame;

// The dialog in which an interrupting task is timed on a second, complete timer
// page while the interrupted run waits. It says so above the page and closes
// with its Close button, but not while its own timer runs.
class TInterruptForm : public QDialog {
    Q_OBJECT

public:
    // The page reports its timer to the same handler as the interrupted page.
    // `interruptedTask` names the run that waits ("Acme / Website").
    TInterruptForm(const std::function<void(bool)>& onTimerActiveChange, QWidget* parent = nullptr,
                   const QString& interruptedTask = QString());

    TProjectTimerFrame* Page() const { return m_page; }

    // Closing goes through here (Close, the close box and Escape alike).
    void reject() override;

private:
    bool FormCloseQuery();

    TProjectTimerFrame* m_page;
};
