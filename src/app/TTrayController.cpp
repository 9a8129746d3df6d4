#include "app/TTrayController.h"

#include "app/TIcons.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
constexpr int BalloonMSecs = 15 * 1000;
} // namespace

TTrayController::TTrayController(QWidget* window, QMenu* menu, HintProvider hint)
    : QObject(window), m_window(window), m_menu(menu), m_hint(std::move(hint)) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TTrayController::Tick);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon = new QSystemTrayIcon(CurrentIcon(), this);
        m_icon->setObjectName(QStringLiteral("TrayIcon"));
        m_icon->setContextMenu(menu);
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick)
                        RestoreWindow();
                });
        window->installEventFilter(this);
    }
}

void TTrayController::SetAnimated(bool value) {
    m_animated = value;
    // A start or a stop ends any pause shown from the tray.
    m_paused = false;
    m_picture = 0;
    Refresh();
}

void TTrayController::ShowPaused(bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_picture = 0;
    Refresh();
}

QIcon TTrayController::CurrentIcon() const {
    return m_paused ? TIcons::Get(TIcon::TrayPaused) : TIcons::TrayPicture(m_picture);
}

bool TTrayController::ShowBalloon(const QString& title, const QString& text) {
    if (!m_icon)
        return false;
    // The icon shows only while the window is hidden; a balloon needs it a while.
    if (!m_icon->isVisible()) {
        m_icon->show();
        QTimer::singleShot(BalloonMSecs, this, [this] {
            if (m_window->isVisible())
                m_icon->hide();
        });
    }
    m_icon->showMessage(title, text, QSystemTrayIcon::Information, BalloonMSecs);
    return true;
}

void TTrayController::AddMenuAction(QAction* action) {
    m_menu->addSeparator();
    m_menu->addAction(action);
}

void TTrayController::Hide() {
    if (m_icon)
        m_icon->hide();
}

bool TTrayController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::WindowStateChange &&
        m_window->isMinimized()) {
        // Hiding inside the state change confuses some window managers: wait a turn.
        QTimer::singleShot(0, this, &TTrayController::HideWindowToTray);
    }
    return QObject::eventFilter(watched, event);
}

void TTrayController::HideWindowToTray() {
    if (!m_window->isMinimized())
        return;
    m_window->hide();
    m_icon->show();
    Refresh();
}

void TTrayController::ShowIcon() {
    if (!m_icon)
        return;
    m_icon->show();
    Refresh();
}

void TTrayController::RestoreWindow() {
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
    if (m_icon)
        m_icon->hide();
    Refresh();
}

void TTrayController::Tick() {
    if (m_animated && !m_paused)
        m_picture = (m_picture + 1) % TIcons::TrayPictureCount;
    Refresh();
}

// The pictures change, and the program wakes once a second, only while someone
// can see them: with the window shown the icon is hidden and nothing moves.
void TTrayController::Refresh() {
    const bool iconShown = m_icon && m_icon->isVisible();
    if (!m_animated || !iconShown)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
    if (!m_icon)
        return;
    m_icon->setIcon(CurrentIcon());
    RefreshHint();
}

// Tooltips break lines at "\n" only.
void TTrayController::RefreshHint() {
    if (m_icon && m_icon->isVisible())
        m_icon->setToolTip(QString(m_hint()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
