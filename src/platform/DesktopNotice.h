#pragma once

#include <QList>
#include <QString>

#include <functional>

// A word to the person that never takes the keyboard from them: the desktop's
// notification service (which screen readers announce), with buttons where
// the service shows them; the tray's balloon where there is no service.
struct DesktopNotice {
    struct Action {
        QString key;
        QString label;
    };
    QString title;
    QString text;
    QList<Action> actions;
};

namespace DesktopNotices {

// Told the key of the action the person chose.
using ActionHandler = std::function<void(const QString& key)>;
using Handler = std::function<void(const DesktopNotice&, const ActionHandler&)>;

void Show(const DesktopNotice& notice, const ActionHandler& onAction = {});

// Where notices go when the desktop has no notification service (the main
// window's tray icon); none drops them.
void SetFallback(Handler fallback);
// Puts `handler` in place of the desktop (tests read what would be shown);
// returns the one it replaced. An empty handler gives the desktop back.
Handler SetHandler(Handler handler);

} // namespace DesktopNotices
