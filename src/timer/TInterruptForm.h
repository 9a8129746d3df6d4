#pragma once

#include <QDialog>

#include <functional>

class TProjectTimerFrame;

// The dialog in which an interrupting task is timed on a second, complete timer
// page while the interrupted run waits. It cannot be closed while its own timer runs.
class TInterruptForm : public QDialog {
    Q_OBJECT

public:
    // The page reports its timer to the same handler as the interrupted page.
    TInterruptForm(const std::function<void(bool)>& onTimerActiveChange, QWidget* parent = nullptr);

    TProjectTimerFrame* Page() const { return m_page; }

    // Closing goes through here (the close box and Escape alike).
    void reject() override;

private:
    bool FormCloseQuery();

    TProjectTimerFrame* m_page;
};
