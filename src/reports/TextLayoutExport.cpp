#include "reports/TextLayoutExport.h"

namespace {

constexpr double ColumnWidth = 72.0; // report units: 1/10 inch
constexpr double LineHeight = 120.0; // 1/6 inch

int column(double x) {
    return qRound(x / ColumnWidth);
}
int line(double y) {
    return qRound(y / LineHeight);
}

class CharacterPage {
public:
    CharacterPage(int columns, int lines) : m_lines(lines, QString(columns, QLatin1Char(' '))) {}

    void put(int row, int col, QChar c) {
        if (row < 0 || row >= m_lines.size() || col < 0 || col >= m_lines.at(row).size())
            return;
        QChar& at = m_lines[row][col];
        const bool crossing = (at == QLatin1Char('-') && c == QLatin1Char('|')) ||
                              (at == QLatin1Char('|') && c == QLatin1Char('-'));
        at = crossing || at == QLatin1Char('+') ? QChar(QLatin1Char('+')) : c;
    }
    void write(int row, int col, const QString& text) {
        for (int i = 0; i < text.size(); ++i) {
            if (row >= 0 && row < m_lines.size() && col + i >= 0 &&
                col + i < m_lines.at(row).size())
                m_lines[row][col + i] = text.at(i);
        }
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
    QStringList m_lines;
};

// The text broken into lines of at most width characters where it wraps.
QStringList textLines(const PageItem& item, int width) {
    QStringList lines;
    for (const QString& paragraph : item.text.split(QLatin1Char('\n'))) {
        if (!item.style.wordWrap || paragraph.size() <= width) {
            lines.append(paragraph.left(width));
            continue;
        }
        QString current;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            if (!current.isEmpty() && current.size() + 1 + word.size() > width) {
                lines.append(current);
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word.left(width);
        }
        lines.append(current);
    }
    return lines;
}

void drawText(CharacterPage& page, const PageItem& item) {
    const int left = column(item.rect.left() + TextStyle::PaddingX);
    const int width = qMax(1, column(item.rect.right() - TextStyle::PaddingX) - left);
    const int top = line(item.rect.top());
    const int rows = qMax(1, line(item.rect.bottom()) - top);
    const QStringList lines = textLines(item, width);
    const Qt::Alignment a = item.style.alignment;
    int row = top;
    if (a & Qt::AlignBottom)
        row = top + rows - int(lines.size());
    else if (a & Qt::AlignVCenter)
        row = top + (rows - int(lines.size())) / 2;
    for (const QString& text : lines) {
        int col = left;
        if (a & Qt::AlignRight)
            col = left + width - int(text.size());
        else if (a & Qt::AlignHCenter)
            col = left + (width - int(text.size())) / 2;
        page.write(qMax(row, top), col, text);
        ++row;
    }
}

void drawFrame(CharacterPage& page, const PageItem& item) {
    const Qt::Edges frame = item.style.frame;
    const int l = column(item.rect.left()), r = column(item.rect.right());
    const int t = line(item.rect.top()), b = line(item.rect.bottom());
    if (frame & Qt::TopEdge)
        page.horizontal(t, l, r);
    if (frame & Qt::BottomEdge)
        page.horizontal(b, l, r);
    if (frame & Qt::LeftEdge)
        page.vertical(l, t, b);
    if (frame & Qt::RightEdge)
        page.vertical(r, t, b);
}

void drawLine(CharacterPage& page, const PageItem& item) {
    const QRectF& r = item.rect;
    if (qAbs(r.height()) <= qAbs(r.width()))
        page.horizontal(line(r.top()), column(r.left()), column(r.right()));
    else
        page.vertical(column(r.left()), line(r.top()), line(r.bottom()));
}

} // namespace

QStringList TextLayoutExport::pageLines(const BuiltReport& report, qsizetype index) {
    const QSizeF size = report.page.size();
    CharacterPage page(column(size.width()), line(size.height()));
    const QList<PageItem>& items = report.pages.at(index).items;
    // Lines first, so text written over a frame stays readable.
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Line)
            drawLine(page, item);
        else if (item.kind == PageItem::Kind::Text)
            drawFrame(page, item);
    }
    for (const PageItem& item : items) {
        if (item.kind == PageItem::Kind::Text)
            drawText(page, item);
    }
    return page.lines();
}

bool TextLayoutExport::write(const BuiltReport& report, const QString& fileName) {
    QStringList pages;
    for (qsizetype i = 0; i < report.pages.size(); ++i)
        pages.append(pageLines(report, i).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return saveFile(fileName, pages.join(QLatin1Char('\f')).toUtf8());
}
