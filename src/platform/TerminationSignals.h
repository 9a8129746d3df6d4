#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, a plain kill, Ctrl+C) as a
// Qt signal on the user-interface thread, so that the program can end in order.
// Should the program not have ended two seconds after such a signal, it is
// ended there and then. The handlers stay for the life of the object.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The database engine puts handlers of its own in place when it opens a
    // database: ours go back after each open. Nothing without an instance.
    static void Reassert();

signals:
    void Received(int signal);

private:
    QSocketNotifier* m_notifier;
};
