#pragma once

#include "app/TOptionsFormView.h"

#include <QDialog>

#include <functional>
#include <memory>

class TProgramOptions;

// The dialog in which the user edits the program options. It works on an
// options object of its own, read from quorvane.xml when it opens; Save writes
// the file and closes with Accepted, after which the caller reloads its own
// options. Restore writes the defaults to the file at once.
class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    // Throws what reading quorvane.xml throws.
    explicit TOptionsForm(QWidget* parent = nullptr);
    ~TOptionsForm() override;

    const TOptionsFormView& View() const { return m_view; }

    // The preset durations offered, in minutes.
    static const QList<int>& DurationPresets();

protected:
    bool event(QEvent* event) override;

private:
    void FillControls();
    // Says why a value cannot be kept, and puts the focus in it on its page.
    void Refuse(const QString& problem, QWidget* field);
    void SaveButtonClick();
    void RestoreButtonClick();
    // Shows what the file's trouble was; false when there was one.
    bool Try(const std::function<void()>& step);

    TOptionsFormView m_view;
    std::unique_ptr<TProgramOptions> m_options;
};
