#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

// Widths of texts in the typeface the document exports name, as ems: a text
// set at n points is n times as wide. The machine measures what it draws for
// that name; where it lacks the face it substitutes a wider one, which errs on
// the side of room.
class ExportTextWidth {
public:
    ExportTextWidth();

    // The widest line of a text.
    double line(const QString& text, bool bold) const;
    // The widest run of characters between white space: what a reader cannot
    // move to another line without breaking it.
    double word(const QString& text, bool bold) const;

    static const QString Family;

private:
    const QFontMetricsF& metrics(bool bold) const { return bold ? m_bold : m_regular; }

    QFontMetricsF m_regular;
    QFontMetricsF m_bold;
    // Lists repeat their texts and words, and shaping is the costly part.
    mutable QHash<QString, double> m_texts[2];
    mutable QHash<QString, double> m_words[2];
};
