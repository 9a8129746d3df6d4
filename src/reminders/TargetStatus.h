#pragma once

#include "platform/Duration.h"

#include <QLabel>
#include <QTimer>

#include <functional>
#include <optional>

// The status bar's word on the targets: the hours of today and of this week
// against them, the run being timed included. It follows timesheet changes
// and the minute.
class TargetStatus : public QLabel {
    Q_OBJECT

public:
    using Running = std::function<std::optional<Duration>()>;

    explicit TargetStatus(Running running, QWidget* parent = nullptr);

    void Refresh();

private:
    Running m_running;
    QTimer m_minute;
};
