#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QTimer;

// Stands on the first tab until the task timer page is built, offering what
// the main window uses of that page; its timer never runs.
class TTimerPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit TTimerPlaceholder(QWidget* parent = nullptr);

    QString GetTimerHint() const;

    QTimer* const Timer;
    QAction* const PauseAction;
    QAction* const InterruptAction;
    std::function<void(bool)> OnTimerActiveChange;
};
