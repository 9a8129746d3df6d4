#include "reports/TextLayoutExport.h"

#include "reports/ReportUnits.h"

#include <QMap>
#include <QtMath>

#include <algorithm>

namespace {

constexpr double ColumnWidth = 72.0; // report units: 1/10 inch
constexpr double LineHeight = 120.0; // 1/6 inch

int column(double x) {
    return qRound(x / ColumnWidth);
}

// The heights on the page where something starts: a row of text, or a rule
// (a frame edge or a line across). Each gets a line of its own, rules before
// the text at the same height, so a frame never hides the text beside it.
class LineMap {
public:
    // A text at y that takes `lines` lines and whose box ends at bottom: what
    // starts at or below that end comes after its last line, so a note that
    // wraps into more lines than its band is high never runs into the next row.
    void addText(double y, double bottom, int lines) {
        m_anchors.append({y, false, bottom, lines});
    }
    void addRule(double y) { m_anchors.append({y, true, y, 0}); }

    void layOut() {
        std::sort(m_anchors.begin(), m_anchors.end(), [](const Anchor& a, const Anchor& b) {
            if (qAbs(a.y - b.y) > ReportUnits::SameLine)
                return a.y < b.y;
            return a.rule > b.rule;
        });
        QList<Anchor> merged;
        for (const Anchor& a : m_anchors) {
            if (merged.isEmpty() || merged.last().rule != a.rule ||
                a.y - merged.last().y > ReportUnits::SameLine) {
                merged.append(a);
            } else {
                merged.last().bottom = std::max(merged.last().bottom, a.bottom);
                merged.last().lines = std::max(merged.last().lines, a.lines);
            }
        }
        int line = 0;
        double y = 0;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            const Anchor& a = merged.at(i);
            // Rounded down a little, so a row a line and a half high takes one line.
            line += qMax(m_lines.isEmpty() ? 0 : 1, qFloor((a.y - y) / LineHeight + 0.3));
            for (qsizetype before = 0; before < i; ++before) {
                const Anchor& text = merged.at(before);
                if (!text.rule && text.bottom <= a.y + ReportUnits::SameLine)
                    line = std::max(line, m_lines.at(before) + text.lines);
            }
            y = a.y;
            m_lines.append(line);
        }
        m_anchors = merged;
    }

    int lineCount() const { return m_lines.isEmpty() ? 0 : m_lines.last() + 1; }
    int textLine(double y) const { return find(y, false); }
    int ruleLine(double y) const { return find(y, true); }
    // The last line at or above y, for the ends of vertical lines.
    int lineAt(double y) const {
        int line = 0;
        for (qsizetype i = 0;
             i < m_anchors.size() && m_anchors.at(i).y <= y + ReportUnits::SameLine; ++i)
            line = m_lines.at(i);
        return line;
    }

private:
    struct Anchor {
        double y;
        bool rule;
        double bottom;
        int lines;
    };

    int find(double y, bool rule) const {
        for (qsizetype i = 0; i < m_anchors.size(); ++i) {
            if (m_anchors.at(i).rule == rule &&
                qAbs(m_anchors.at(i).y - y) <= ReportUnits::SameLine)
                return m_lines.at(i);
        }
        return lineAt(y);
    }

    QList<Anchor> m_anchors;
    QList<int> m_lines;
};

class CharacterPage {
public:
    CharacterPage(int columns, int lines) : m_lines(lines, QString(columns, QLatin1Char(' '))) {}

    void put(int row, int col, QChar c) {
        if (!contains(row, col))
            return;
        QChar& at = m_lines[row][col];
        const bool crossing = (at == QLatin1Char('-') && c == QLatin1Char('|')) ||
                              (at == QLatin1Char('|') && c == QLatin1Char('-'));
        at = crossing || at == QLatin1Char('+') ? QChar(QLatin1Char('+')) : c;
    }
    // Text pushed past the paper's width by its neighbours widens the line
    // rather than losing its end.
    void write(int row, int col, const QString& text) {
        if (row < 0 || row >= m_lines.size() || col < 0)
            return;
        QString& line = m_lines[row];
        if (line.size() < col + text.size())
            line = line.leftJustified(col + text.size());
        line.replace(col, text.size(), text);
    }
    void horizontal(int row, int from, int to) {
        for (int c = from; c <= to; ++c)
            put(row, c, QLatin1Char('-'));
    }
    void vertical(int col, int from, int to) {
        for (int r = from; r <= to; ++r)
            put(r, col, QLatin1Char('|'));
    }
    QStringList lines() const {
        QStringList result;
        for (const QString& l : m_lines) {
            qsizetype end = l.size();
            while (end > 0 && l.at(end - 1) == QLatin1Char(' '))
                --end;
            result.append(l.left(end));
        }
        return result;
    }

private:
    bool contains(int row, int col) const {
        return row >= 0 && row < m_lines.size() && col >= 0 && col < m_lines.at(row).size();
    }

    QStringList m_lines;
};

// The characters a text's box holds on a line.
int textWidth(const PageItem& item) {
    return qMax(1, column(item.rect.right() - TextStyle::PaddingX) -
                       column(item.rect.left() + TextStyle::PaddingX));
}

// The text broken into lines of at most width characters where it wraps. A
// text that does not wrap is kept whole, however narrow its box in characters:
// the line pushes its neighbours aside rather than lose the end of a date.
QStringList textLines(const PageItem& item, int width) {
    QStringList lines;
    for (const QString& paragraph : item.text.split(QLatin1Char('\n'))) {
        if (!item.style.wordWrap || paragraph.size() <= width) {
            lines.append(paragraph);
            continue;
        }
        QString current;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            if (!current.isEmpty() && current.size() + 1 + word.size() > width)
                lines.append(std::exchange(current, QString()));
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word.left(width);
        }
        lines.append(current);
    }
    return lines;
}

bool isText(const PageItem& item) {
    return item.kind == PageItem::Kind::Text && !item.text.isEmpty();
}

bool isHorizontal(const PageItem& item) {
    return qAbs(item.rect.height()) <= qAbs(item.rect.width());
}

// The texts of each line, placed left to right with a blank between them:
// boxes that touch on the page would otherwise run into one word on a
// character grid ("1 Dec 20209:00:00").
class TextPlacer {
public:
    void add(const LineMap& map, const PageItem& item) {
        const int left = column(item.rect.left() + TextStyle::PaddingX);
        const int width = textWidth(item);
        int row = map.textLine(item.rect.top());
        for (const QString& text : textLines(item, width)) {
            int col = left;
            if (item.style.alignment & Qt::AlignRight)
                col = left + width - int(text.size());
            else if (item.style.alignment & Qt::AlignHCenter)
                col = left + (width - int(text.size())) / 2;
            m_rows[row++].append({qMax(0, col), text});
        }
    }

    void write(CharacterPage& page) {
        for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
            QList<Segment>& segments = row.value();
            std::stable_sort(segments.begin(), segments.end(),
                             [](const Segment& a, const Segment& b) { return a.col < b.col; });
            int free = 0;
            for (const Segment& segment : segments) {
                const int col = qMax(segment.col, free);
                page.write(row.key(), col, segment.text);
                free = col + int(segment.text.size()) + 1;
            }
        }
    }

private:
    struct Segment {
        int col;
        QString text;
    };
    QMap<int, QList<Segment>> m_rows;
};

void drawFrame(CharacterPage& page, const LineMap& map, const PageItem& item) {
    const Qt::Edges frame = item.style.frame;
    const QRectF& r = item.rect;
    const int left = column(r.left()), right = column(r.right());
    const int top = map.ruleLine(r.top()), bottom = map.ruleLine(r.bottom());
    if (frame & Qt::TopEdge)
        page.horizontal(top, left, right);
    if (frame & Qt::BottomEdge)
        page.horizontal(bottom, left, right);
    const int from = frame & Qt::TopEdge ? top : map.textLine(r.top());
    const int to = frame & Qt::BottomEdge ? bottom : map.lineAt(r.bottom() - ReportUnits::SameLine);
    if (frame & Qt::LeftEdge)
        page.vertical(left, from, to);
    if (frame & Qt::RightEdge)
        page.vertical(right, from, to);
}

void drawLine(CharacterPage& page, const LineMap& map, const PageItem& item) {
    const QRectF& r = item.rect;
    if (isHorizontal(item))
        page.horizontal(map.ruleLine(r.top()), column(r.left()), column(r.right()));
    else
        page.vertical(column(r.left()), map.lineAt(r.top()), map.lineAt(r.bottom()));
}

} // namespace

QStringList TextLayoutExport::pageLines(const BuiltReport& report, qsizetype index) {
    const QList<PageItem>& items = report.pages.at(index).items;
    LineMap map;
    for (const PageItem& item : items) {
        if (isText(item))
            map.addText(item.rect.top(), item.rect.bottom(),
                        int(textLines(item, textWidth(item)).size()));
        if (item.kind == PageItem::Kind::Text && (item.style.frame & Qt::TopEdge))
            map.addRule(item.rect.top());
        if (item.kind == PageItem::Kind::Text && (item.style.frame & Qt::BottomEdge))
            map.addRule(item.rect.bottom());
        if (item.kind == PageItem::Kind::Line && isHorizontal(item))
            map.addRule(item.rect.top());
    }
    map.layOut();

    CharacterPage page(column(report.page.size().width()), map.lineCount() + 8);
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Line)
            drawLine(page, map, item);
        else if (item.kind == PageItem::Kind::Text)
            drawFrame(page, map, item);
    }
    TextPlacer texts;
    for (const PageItem& item : items) {
        if (isText(item))
            texts.add(map, item);
    }
    texts.write(page);
    QStringList lines = page.lines();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TextLayoutExport::write(const BuiltReport& report, const QString& fileName) {
    QStringList pages;
    for (qsizetype i = 0; i < report.pages.size(); ++i)
        pages.append(pageLines(report, i).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return saveFile(fileName, pages.join(QLatin1Char('\f')).toUtf8());
}
