#include "lists/ExportPageColumns.h"

#include "lists/ExportSheet.h"

namespace {

constexpr int A4Short = 11906;
constexpr int A4Long = 16838;
constexpr int TwipsPerCharacter = 115; // a character of a 9-point font, with room
constexpr int CellPadding = 260;       // the space a cell keeps around its text
constexpr qsizetype MinCharacters = 4;
constexpr qsizetype MaxCharacters = 40;
constexpr int SampledRows = 500;

qsizetype longestLine(const QString& text) {
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    return longest;
}

} // namespace

ExportPageColumns::ExportPageColumns(const ExportSheet& sheet) {
    QList<qsizetype> natural;
    qint64 total = 0;
    const int rows = qMin(sheet.rowCount(), SampledRows);
    for (int c = 0; c < sheet.columnCount(); ++c) {
        qsizetype characters = longestLine(sheet.caption(c)) + 1; // captions are bold
        for (int r = 0; r < rows; ++r)
            characters = qMax(characters, longestLine(sheet.text(r, c)));
        natural << qBound(MinCharacters, characters, MaxCharacters) * TwipsPerCharacter +
                       CellPadding;
        total += natural.last();
    }
    landscape = total > A4Short - 2 * Margin;
    pageWidth = landscape ? A4Long : A4Short;
    pageHeight = landscape ? A4Short : A4Long;
    const int usable = pageWidth - 2 * Margin;
    const double scale = total > usable ? double(usable) / double(total) : 1.0;
    for (const qsizetype width : natural)
        widths << int(double(width) * scale);
}
