/*
 * Builds the timer and both actions as children of this widget, the actions disabled, and answers
 * every hint request with the same fixed text.
 */
#include "app/TTimerPlaceholder.h"

#include <QAction>
#include <QTimer>

TTimerPlaceholder::TTimerPlaceholder(QWidget* parent)
    : QWidget(parent), Timer(new QTimer(this)),
      PauseAction(new QAction(QStringLiteral("Pause"), this)),
      InterruptAction(new QAction(QStringLiteral("&Interrupt"), this)) {
    PauseAction->setEnabled(false);
    InterruptAction->setEnabled(false);
}

QString TTimerPlaceholder::GetTimerHint() const {
    return QStringLiteral("Quorvane Time Tracker\r\n Task timer not active.");
}
