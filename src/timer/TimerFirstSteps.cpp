#include "timer/TimerFirstSteps.h"

TimerFirstSteps::TimerFirstSteps(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("FirstSteps"));
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setMargin(6);
    setStyleSheet(QStringLiteral("background: #fff8dc; color: #3a3a3a;"));
    hide();
}

void TimerFirstSteps::Show(bool hasProjects, bool hasCategories) {
    QStringList steps;
    if (!hasProjects)
        steps << QStringLiteral("add a client (Ctrl+Shift+C) and a project for it "
                                "(Ctrl+Shift+P) with the status IN PROGRESS, then Reload (F5)");
    if (!hasCategories)
        steps << QStringLiteral("add a task category with the Category button");
    setVisible(!steps.isEmpty());
    if (!steps.isEmpty())
        setText(QStringLiteral("To time your work, %1.").arg(steps.join(QStringLiteral("; "))));
}
