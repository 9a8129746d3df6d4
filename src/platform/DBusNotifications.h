#pragma once

#include "platform/DesktopNotice.h"

#include <QHash>
#include <QObject>

// The freedesktop notification service on the session bus
// (org.freedesktop.Notifications): shows a notice, with its actions when the
// service says it can, and passes the action chosen back.
class DBusNotifications : public QObject {
    Q_OBJECT

public:
    static DBusNotifications& instance();

    // Whether a service runs on the session bus now.
    bool available() const;
    // False when the service did not take the notice.
    bool show(const DesktopNotice& notice, const DesktopNotices::ActionHandler& onAction);

private:
    DBusNotifications();
    bool actionsShown() const;

private slots:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    QHash<uint, DesktopNotices::ActionHandler> m_handlers; // of notices still shown
};
