#pragma once

#include "timer/TimerSession.h"

#include <QDialog>

#include <optional>

// Asks, above every other window, what the time the person was away from a
// timing run was. It waits for one of the three answers; closing it is no answer.
class AwayDialog : public QDialog {
    Q_OBJECT

public:
    explicit AwayDialog(const TimerSession& session, QWidget* parent = nullptr);

    // Empty when the dialog went without an answer (the program ended).
    std::optional<AwayAnswer> answer() const { return m_answer; }
    void reject() override {}

    // Shows the dialog for the away time `session` holds and returns the answer.
    static std::optional<AwayAnswer> Ask(const TimerSession& session, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Answer(AwayAnswer answer);

    std::optional<AwayAnswer> m_answer;
};
