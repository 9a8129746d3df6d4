/*
 * Builds the memo font: Courier New 9 pt, hinted as typewriter so a missing face falls back to a
 * fixed-pitch one.
 */
#include "widgets/NotesFont.h"

QFont NotesFont() {
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
