#pragma once

#include <QString>

// The most text a column holds. A column with a character set counts characters;
// one without (NONE, OCTETS, as older files have) counts bytes, and a text fills
// it with its UTF-8 bytes, so an accented letter takes two of them.
struct TextLimit {
    enum class Unit { Characters, Bytes };

    int size = 0; // 0: no limit known
    Unit unit = Unit::Characters;

    bool limits() const { return size > 0; }
    bool fits(const QString& text) const;
    // The longest beginning of the text that fits; no character is split.
    QString cut(const QString& text) const;
};
