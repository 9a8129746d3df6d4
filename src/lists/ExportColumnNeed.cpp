#include "lists/ExportColumnNeed.h"

#include "lists/ExportCellText.h"
#include "lists/ExportSheet.h"
#include "lists/ExportTextWidth.h"

namespace {

constexpr int SampledRows = 500;

void fit(ExportColumnNeed& need, const ExportTextWidth& width, const QString& text, bool bold,
         bool withLines) {
    need.word = qMax(need.word, width.word(text, bold));
    if (withLines)
        need.line = qMax(need.line, width.line(text, bold));
}

} // namespace

QList<ExportColumnNeed> ExportColumnNeed::measure(const ExportSheet& sheet) {
    const ExportTextWidth width;
    QList<ExportColumnNeed> needs(sheet.columnCount());
    for (int c = 0; c < sheet.columnCount(); ++c)
        fit(needs[c], width, sheet.caption(c), true, true);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < sheet.columnCount(); ++c)
            fit(needs[c], width, sheet.text(r, c), false, r < SampledRows);
    }
    const QList<ExportValue> totals = sheet.totals();
    for (qsizetype c = 0; c < totals.size(); ++c)
        fit(needs[c], width, ExportCellText::text(totals.at(c)), true, true);
    for (ExportColumnNeed& need : needs)
        need.line = qMax(need.line, need.word);
    return needs;
}

ExportColumnNeed ExportColumnNeed::of(const QString& caption, const QString& text) {
    const ExportTextWidth width;
    ExportColumnNeed need;
    fit(need, width, caption, true, true);
    fit(need, width, text, false, true);
    return need;
}
