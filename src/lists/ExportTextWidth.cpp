#include "lists/ExportTextWidth.h"

#include <QFont>

namespace {

constexpr int PixelsPerEm = 200;

QFont typeface(bool bold) {
    QFont font(ExportTextWidth::Family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsPerEm);
    font.setBold(bold);
    // Word processors set text unhinted and without kerning unless told to.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

const QString ExportTextWidth::Family = QStringLiteral("Arial");

ExportTextWidth::ExportTextWidth() : m_regular(typeface(false)), m_bold(typeface(true)) {}

double ExportTextWidth::line(const QString& text, bool bold) const {
    double widest = 0;
    for (const QStringView part : QStringView(text).split(QLatin1Char('\n')))
        widest = qMax(widest, metrics(bold).horizontalAdvance(part.toString()));
    return widest / PixelsPerEm;
}

double ExportTextWidth::word(const QString& text, bool bold) const {
    QHash<QString, double>& texts = m_texts[bold];
    if (const auto known = texts.constFind(text); known != texts.cend())
        return *known;
    double widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        if (i > start) {
            const QString word = text.mid(start, i - start);
            auto width = m_words[bold].constFind(word);
            if (width == m_words[bold].cend())
                width =
                    m_words[bold].insert(word, metrics(bold).horizontalAdvance(word) / PixelsPerEm);
            widest = qMax(widest, *width);
        }
        start = i + 1;
    }
    texts.insert(text, widest);
    return widest;
}
