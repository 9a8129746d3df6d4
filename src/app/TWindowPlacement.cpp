#include "app/TWindowPlacement.h"

#include "base/TConfigStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString leftKey = QStringLiteral("Left");
const QString topKey = QStringLiteral("Top");
const QString widthKey = QStringLiteral("Width");
const QString heightKey = QStringLiteral("Height");
const QString maximizedKey = QStringLiteral("Maximized");

QScreen* screenShowing(const QRect& rect) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return screen;
    }
    return nullptr;
}

} // namespace

QRect TWindowPlacement::DefaultPlace(QSize minimum, const QRect& available) {
    // Room for long client and project names, with the desktop still in view.
    const QSize size = (available.size() * 0.85).expandedTo(minimum);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(available.center());
    // A window taller than the area keeps its title bar on the screen.
    place.moveTopLeft(
        QPoint(qMax(place.left(), available.left()), qMax(place.top(), available.top())));
    return place;
}

QRect TWindowPlacement::FitInto(const QRect& place, QSize minimum, const QRect& available) {
    // The place is the inside of the window; its title bar, above it, is not
    // known before the window shows.
    constexpr int titleRoom = 40;
    // Saved on a larger screen: opened as the first time, whole on this one.
    if (place.width() > available.width() || place.height() + titleRoom > available.height())
        return DefaultPlace(minimum, available);
    QRect fitted = place;
    fitted.moveLeft(qBound(available.left(), place.left(), available.right() - place.width() + 1));
    fitted.moveTop(
        qBound(available.top() + titleRoom, place.top(), available.bottom() - place.height() + 1));
    return fitted;
}

void TWindowPlacement::Save(const QWidget& window, TConfigStore& store, const QString& section) {
    // The normal geometry, so that a maximised window comes back to its old size
    // when the user restores it.
    const QRect rect = window.normalGeometry();
    store.WriteInteger(section, leftKey, rect.x());
    store.WriteInteger(section, topKey, rect.y());
    store.WriteInteger(section, widthKey, rect.width());
    store.WriteInteger(section, heightKey, rect.height());
    store.WriteBool(section, maximizedKey, window.isMaximized());
}

void TWindowPlacement::Restore(QWidget& window, const TConfigStore& store, const QString& section) {
    const auto left = store.ReadInteger(section, leftKey);
    const auto top = store.ReadInteger(section, topKey);
    const auto width = store.ReadInteger(section, widthKey);
    const auto height = store.ReadInteger(section, heightKey);
    if (!left || !top || !width || !height)
        return;
    QRect rect(*left, *top, *width, *height);
    rect.setSize(rect.size().expandedTo(window.minimumSize()));
    if (QScreen* screen = screenShowing(rect))
        rect = FitInto(rect, window.minimumSize(), screen->availableGeometry());
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        rect.moveCenter(primary->availableGeometry().center());
    window.setGeometry(rect);
    if (store.ReadBool(section, maximizedKey).value_or(false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}
