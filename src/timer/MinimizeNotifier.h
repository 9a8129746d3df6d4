#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// Tells one receiver when the program is minimised and when it is restored: the
// timer page created last. When that page goes (with its interruption dialog),
// the page before it receives them again, and a page that is gone never does.
class MinimizeNotifier : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    static MinimizeNotifier& instance();

    // Makes `receiver` the one that is told, until it is removed or destroyed.
    void add(QObject* receiver, Handler minimized, Handler restored);
    void remove(QObject* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MinimizeNotifier() = default;

    struct Receiver {
        QPointer<QObject> object;
        Handler minimized;
        Handler restored;
    };
    QList<Receiver> m_receivers;
    bool m_watching = false;
};
