#include "lists/ExportPageColumns.h"

#include "lists/ExportColumnNeed.h"
#include "lists/ExportSheet.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A column grows to fit lines up to this many ems; longer ones wrap at spaces.
constexpr double WidestLine = 24;
// Readers set text a little wider than this machine may measure it.
constexpr double Slack = 1.06;
// Both gaps, the border lines and rounding.
constexpr int Padding = 2 * ExportPageColumns::CellGap + 40;
// A first column repeated in every group takes at most this part of the page.
constexpr int KeyShare = 4;

// Ems at a size in half-points, in twips: 20 twips a point.
int twips(double ems, int halfPoints) {
    return int(std::ceil(ems * Slack * halfPoints * 10)) + Padding;
}

int sum(const QList<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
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

    QList<int> pick(const QList<int>& from, const QList<int>& columns) const {
        QList<int> picked;
        for (int c : columns)
            picked << from.at(c);
        return picked;
    }

    // The columns in a room: each at its natural width while they all fit,
    // else each at its least and the rest of the room shared by what each
    // wanted beyond that. A stretched group fills the room.
    QList<int> share(const QList<int>& columns, int room, bool stretch) const {
        const QList<int> wants = pick(natural, columns);
        const QList<int> leasts = pick(least, columns);
        const int wanted = sum(wants);
        const bool fits = wanted <= room;
        if (fits && !stretch)
            return wants;
        const QList<int>& base = fits ? wants : leasts;
        const int spare = room - sum(base);
        const double weightSum = fits ? wanted : wanted - sum(leasts);
        QList<int> widths;
        int given = 0;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const double weight = fits ? wants.at(i) : wants.at(i) - leasts.at(i);
            const int extra = i + 1 == columns.size() || weightSum <= 0
                                  ? spare - given
                                  : int(spare * weight / weightSum);
            given += extra;
            widths << base.at(i) + extra;
        }
        return widths;
    }
};

ExportColumnNeed numberNeed(const ExportSheet& sheet) {
    return ExportColumnNeed::of(ExportPageColumns::caption(sheet, ExportPageColumns::RecordNumber),
                                QString::number(sheet.rowCount()));
}

} // namespace

ExportPageColumns::ExportPageColumns(const ExportSheet& sheet)
    : ExportPageColumns(ExportColumnNeed::measure(sheet), numberNeed(sheet),
                        QLocale().measurementSystem() == QLocale::ImperialUSSystem) {}

ExportPageColumns::ExportPageColumns(const QList<ExportColumnNeed>& needs,
                                     const ExportColumnNeed& numberNeed, bool letter) {
    const int columnCount = int(needs.size());
    const QSizeF paper =
        QPageSize(letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Millimeter);
    const int shortSide = qRound(paper.width() / 25.4 * 1440);
    const int longSide = qRound(paper.height() / 25.4 * 1440);
    QList<int> all(columnCount);
    std::iota(all.begin(), all.end(), 0);
    landscape = sum(Columns(needs, LargestSize, longSide).natural) > shortSide - 2 * Margin;
    pageWidth = landscape ? longSide : shortSide;
    pageHeight = landscape ? shortSide : longSide;
    const int usable = pageWidth - 2 * Margin;

    for (fontSize = LargestSize; fontSize > SmallestSize; --fontSize) {
        if (sum(Columns(needs, fontSize, usable).least) <= usable)
            break;
    }
    // The record numbers sit last among the needs, out of the sheet's way.
    const Columns columns(needs + QList<ExportColumnNeed>{numberNeed}, fontSize, usable);
    const int number = columnCount;
    if (columnCount == 0 || sum(columns.pick(columns.least, all)) <= usable) {
        groups = {{all, columns.share(all, usable, false)}};
        return;
    }
    QList<int> key{number};
    if (columns.least.at(0) * KeyShare <= usable)
        key << 0;
    QList<int> group{number, 0};
    int used = columns.least.at(number) + columns.least.at(0);
    const auto closeGroup = [&] { groups.append({group, columns.share(group, usable, true)}); };
    for (int c = 1; c < columnCount; ++c) {
        if (group.size() > key.size() && used + columns.least.at(c) > usable) {
            closeGroup();
            group = key;
            used = sum(columns.pick(columns.least, key));
        }
        group << c;
        used += columns.least.at(c);
    }
    closeGroup();
    for (Group& each : groups)
        std::replace(each.columns.begin(), each.columns.end(), number, int(RecordNumber));
}

QPageLayout ExportPageColumns::pageLayout() const {
    constexpr double TwipsPerPoint = 20;
    const QSizeF upright(qMin(pageWidth, pageHeight) / TwipsPerPoint,
                         qMax(pageWidth, pageHeight) / TwipsPerPoint);
    const double margin = Margin / TwipsPerPoint;
    return QPageLayout(QPageSize(upright, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}

QString ExportPageColumns::caption(const ExportSheet& sheet, int column) {
    return column == RecordNumber ? QCoreApplication::translate("ExportPageColumns", "No.")
                                  : sheet.caption(column);
}

ExportValue ExportPageColumns::value(const ExportSheet& sheet, int row, int column) {
    return column == RecordNumber ? ExportValue::fromNumber(row + 1) : sheet.value(row, column);
}

ExportValue ExportPageColumns::total(const QList<ExportValue>& totals, int column) {
    return column == RecordNumber ? ExportValue::null() : totals.value(column);
}
