#pragma once

#include <QColor>

// The blue theme of the navigation bar and the caption bar.
namespace TColourTheme {

inline QColor HeaderStart() {
    return QColor(0x59, 0x87, 0xd6);
}
inline QColor HeaderEnd() {
    return QColor(0x0a, 0x3a, 0x9c);
}
inline QColor ButtonStart() {
    return QColor(0xe3, 0xef, 0xff);
}
inline QColor ButtonEnd() {
    return QColor(0xa9, 0xc8, 0xf5);
}
inline QColor ButtonText() {
    return QColor(0x10, 0x24, 0x5a);
}

} // namespace TColourTheme
