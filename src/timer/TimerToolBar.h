#pragma once

#include <QToolBar>

class QAction;

// The task timer page's tool bar: Start and Stop, Pause and Interrupt, Reset,
// Reload and Edit. Every command has its keys, shown in its tooltip, and its
// button is in the Tab order.
class TimerToolBar : public QToolBar {
    Q_OBJECT

public:
    struct Commands {
        QAction* start;
        QAction* stop;
        QAction* pause;
        QAction* interrupt;
        QAction* reset;
        QAction* reload;
        QAction* edit;
    };

    TimerToolBar(const Commands& commands, QWidget* parent);
};
