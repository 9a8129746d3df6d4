#pragma once

#include <QProcessEnvironment>

// Starts this program hidden in the notification area (quorvane --tray),
// apart from the command that starts it: in a session of its own, with no
// standard input or output, so that a closed terminal or a shell waiting for
// the command's output does not hold it.
class TrayStart {
public:
    // The environment the command was started with, before it set any of its own.
    explicit TrayStart(const QProcessEnvironment& environment) : m_environment(environment) {}

    // False when it could not be started.
    bool Start();
    // Whether the started program still runs.
    bool Running() const;

private:
    QProcessEnvironment m_environment;
    qint64 m_pid = 0;
};
