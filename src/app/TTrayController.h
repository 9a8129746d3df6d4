#pragma once

#include <QIcon>
#include <QObject>
#include <QTimer>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The icon in the notification area. Minimising the window hides it there; a
// double click on the icon brings it back. While a task timer runs the icon
// cycles through its four pictures once a second while it is shown (the window
// hidden); the paused picture stands in for them while the timer is paused. Where the desktop has
// no notification area the window simply minimises and the rest stays inert.
class TTrayController : public QObject {
    Q_OBJECT

public:
    using HintProvider = std::function<QString()>;

    TTrayController(QWidget* window, QMenu* menu, HintProvider hint);

    void SetAnimated(bool value);
    bool Animated() const { return m_animated; }

    // The paused picture, or the running pictures again.
    void ShowPaused(bool paused);
    bool ShowingPaused() const { return m_paused; }

    // The hint again, while the icon shows: the running time moved.
    void RefreshHint();

    void Hide();
    // A message in a balloon beside the icon, shown for the while; false
    // where the desktop has no notification area.
    bool ShowBalloon(const QString& title, const QString& text);
    // One more command at the end of the icon's menu.
    void AddMenuAction(QAction* action);
    // For a start without the window: the icon shows, the window stays hidden.
    void ShowIcon();
    // Shows the window again, the icon gone.
    void RestoreWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon CurrentIcon() const;
    void HideWindowToTray();
    void Tick();
    void Refresh();

    QWidget* m_window;
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu;
    HintProvider m_hint;
    QTimer m_timer;
    bool m_animated = false;
    bool m_paused = false;
    int m_picture = 0;
};
