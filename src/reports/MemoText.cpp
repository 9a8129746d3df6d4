#include "reports/MemoText.h"

MemoText::MemoText(const QStringList& lines) : m_lines(lines) {
    for (const QString& line : lines) {
        QList<Segment> segments;
        qsizetype pos = 0;
        while (pos < line.size()) {
            const qsizetype open = line.indexOf(QLatin1Char('['), pos);
            const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open + 1);
            if (close < 0) {
                segments.append({line.mid(pos), false});
                break;
            }
            if (open > pos)
                segments.append({line.mid(pos, open - pos), false});
            segments.append({line.mid(open + 1, close - open - 1).trimmed(), true});
            pos = close + 1;
        }
        m_parsed.append(segments);
    }
}

QString MemoText::evaluate(const Resolver& resolve) const {
    QString text;
    for (qsizetype i = 0; i < m_parsed.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        for (const Segment& s : m_parsed.at(i))
            text += s.reference ? resolve(s.text) : s.text;
    }
    return text;
}
