#include "dataset/TextLimit.h"

namespace {

// How much of the limit one character (a code point) takes.
int weight(TextLimit::Unit unit, char32_t c) {
    if (unit == TextLimit::Unit::Characters)
        return 1;
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The number of UTF-16 units at the start of the text whose characters fit.
qsizetype fittingUnits(const TextLimit& limit, const QString& text) {
    int used = 0;
    for (qsizetype at = 0; at < text.size();) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        used += weight(limit.unit, c);
        if (used > limit.size)
            return at;
        at += pair ? 2 : 1;
    }
    return text.size();
}

} // namespace

bool TextLimit::fits(const QString& text) const {
    return !limits() || fittingUnits(*this, text) == text.size();
}

QString TextLimit::cut(const QString& text) const {
    return limits() ? text.left(fittingUnits(*this, text)) : text;
}
