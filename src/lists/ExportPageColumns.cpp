#include "lists/ExportPageColumns.h"

#include "lists/ExportColumnNeed.h"

#include <QLocale>
#include <QPageSize>
#include <QSizeF>

#include <cmath>
#include <numeric>

namespace {

// A column grows to fit lines up to this many ems; longer ones wrap at spaces.
constexpr double WidestLine = 24;
// Readers set text a little wider than this machine may measure it.
constexpr double Slack = 1.06;
// Both gaps, the border lines and rounding.
constexpr int Padding = 2 * ExportPageColumns::CellGap + 40;

// Ems at a size in half-points, in twips: 20 twips a point.
int twips(double ems, int halfPoints) {
    return int(std::ceil(ems * Slack * halfPoints * 10)) + Padding;
}

int sum(const QList<int>& widths, int from, int to) {
    return std::accumulate(widths.begin() + from, widths.begin() + to, 0);
}

struct Columns {
    QList<int> least;   // the widest word's room
    QList<int> natural; // the widest line's room, within reason

    Columns(const QList<ExportColumnNeed>& needs, int halfPoints, int room) {
        for (const ExportColumnNeed& need : needs) {
            least << qMin(twips(need.word, halfPoints), room);
            natural << qMax(least.last(), twips(qMin(need.line, WidestLine), halfPoints));
        }
    }

    // Columns [from, to) in a room: each at its natural width while they all
    // fit, else each at its least and the rest of the room shared by what
    // each wanted beyond that. A stretched line fills the room.
    QList<int> share(int from, int to, int room, bool stretch) const {
        const int wanted = sum(natural, from, to);
        const bool fits = wanted <= room;
        if (fits && !stretch)
            return natural.mid(from, to - from);
        const QList<int>& base = fits ? natural : least;
        const int spare = room - sum(base, from, to);
        const double weightSum = fits ? wanted : wanted - sum(least, from, to);
        QList<int> widths;
        int given = 0;
        for (int c = from; c < to; ++c) {
            const double weight = fits ? natural.at(c) : natural.at(c) - least.at(c);
            const int extra = c + 1 == to ? spare - given : int(spare * weight / weightSum);
            given += extra;
            widths << base.at(c) + extra;
        }
        return widths;
    }
};

} // namespace

ExportPageColumns::ExportPageColumns(const ExportSheet& sheet)
    : ExportPageColumns(ExportColumnNeed::measure(sheet),
                        QLocale().measurementSystem() == QLocale::ImperialUSSystem) {}

ExportPageColumns::ExportPageColumns(const QList<ExportColumnNeed>& needs, bool letter)
    : columnCount(int(needs.size())) {
    const QSizeF paper =
        QPageSize(letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Millimeter);
    const int shortSide = qRound(paper.width() / 25.4 * 1440);
    const int longSide = qRound(paper.height() / 25.4 * 1440);
    landscape =
        sum(Columns(needs, LargestSize, longSide).natural, 0, columnCount) > shortSide - 2 * Margin;
    pageWidth = landscape ? longSide : shortSide;
    pageHeight = landscape ? shortSide : longSide;
    const int usable = pageWidth - 2 * Margin;

    for (fontSize = LargestSize; fontSize > SmallestSize; --fontSize) {
        if (sum(Columns(needs, fontSize, usable).least, 0, columnCount) <= usable)
            break;
    }
    const Columns columns(needs, fontSize, usable);
    lineStarts = {0};
    for (int c = 0, used = 0; c < columnCount; ++c) {
        if (c > lineStarts.last() && used + columns.least.at(c) > usable) {
            lineStarts << c;
            used = 0;
        }
        used += columns.least.at(c);
    }
    for (int line = 0; line < lineCount(); ++line)
        widths << columns.share(lineStarts.at(line), lineEnd(line), usable, wraps());
}

int ExportPageColumns::lineEnd(int line) const {
    return line + 1 < lineStarts.size() ? lineStarts.at(line + 1) : columnCount;
}
