#pragma once

#include <QRect>
#include <QString>

class QWidget;
class TConfigStore;

// Keeps a top-level window's place, size and maximised state in a section of a
// settings file, so it opens where the user left it.
class TWindowPlacement {
public:
    static void Save(const QWidget& window, TConfigStore& store, const QString& section);

    // Nothing happens when the section holds no complete placement. A place
    // that lies on no screen any more (a monitor was removed) centres the window.
    static void Restore(QWidget& window, const TConfigStore& store, const QString& section);
    // Where a window opens the first time: centred on the screen's available
    // area, which it fills for the most part, never smaller than its minimum
    // nor, screen allowing, larger than the area.
    static QRect DefaultPlace(QSize minimum, const QRect& available);
    // A saved place on a screen, moved into its available area when it reaches
    // past an edge, and placed anew when it is larger than the area (saved on
    // a larger screen), so the status bar is never below the screen.
    static QRect FitInto(const QRect& place, QSize minimum, const QRect& available);
};
