#include "timer/AwayDialog.h"

#include "base/SharedHelpers.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rounded as the minutes away are counted and as the row's end time is.
QString MinuteOfDay(TDateTime utc) {
    return FormatDateTime(QStringLiteral("hh:nn"),
                          RoundToMinute(DateTime::local(DateTime::fromUtc(utc))));
}

} // namespace

AwayDialog::AwayDialog(const TimerSession& session, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AwayDialog"));
    SetHelpPage(this, QStringLiteral("away-time"));
    setWindowTitle(QStringLiteral("Away from the Task Timer"));
    // It comes up while the person may be working in another program.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setMinimumWidth(380);

    const TimerRun& run = session.run();
    const TDateTime until = run.awayUntilUtc > 0 ? run.awayUntilUtc : run.currentUtc;
    const QString left = MinuteOfDay(run.awayFromUtc);
    auto* question =
        new QLabel(QStringLiteral("You were away from %1 to %2 (%3 min).")
                       .arg(left, MinuteOfDay(until), QString::number(session.awayMinutes())),
                   this);
    question->setObjectName(QStringLiteral("AwayQuestion"));
    auto* project = new QLabel(
        QStringLiteral("The task timer for %1 — %2 ran on meanwhile. What was that time?")
            .arg(run.projectName, run.clientName),
        this);
    project->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(project);
    const auto add = [&](const char* name, const QString& caption, AwayAnswer answer) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        // A key typed into another window must not answer by accident.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, answer] { Answer(answer); });
        layout->addWidget(button);
    };
    add("KeepButton", QStringLiteral("&Keep the time: I was working"), AwayAnswer::KeepTime);
    add("PauseButton", QStringLiteral("Count it as a &pause"), AwayAnswer::CountAsPause);
    add("StopButton", QStringLiteral("&Stop the run at %1").arg(left), AwayAnswer::StopWhenLeft);
}

void AwayDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void AwayDialog::Answer(AwayAnswer answer) {
    m_answer = answer;
    accept();
}

std::optional<AwayAnswer> AwayDialog::Ask(const TimerSession& session, QWidget* parent) {
    AwayDialog dialog(session, parent);
    ExecModal(dialog);
    return dialog.answer();
}
