#pragma once

#include "lists/ExportTable.h"

#include <QList>

// Rows held in memory, with the texts that every format must carry whole.
class ExportSampleTable : public ExportTable {
public:
    ExportSampleTable(const QStringList& fields, const QList<QList<ExportValue>>& rows)
        : m_fields(fields), m_rows(rows) {}

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    ExportValue value(int row, int field) const override { return m_rows.at(row).at(field); }

private:
    QStringList m_fields;
    QList<QList<ExportValue>> m_rows;
};

namespace ExportSample {

// Every character some format must escape or carry whole. The texts hold them
// together; the captions and the second row each hold one that alone makes a
// delimited field need quotes: a quote, a comma, a tab, a line break.
inline const QString TrickyCaption = QStringLiteral("Notes \"Ç\" ü");
inline const QString TrickyText =
    QStringLiteral("Said \"hi\", then; it's <b>&amp; C:\\Notes\\{2026}\nCafé naïve 😀");
inline const QString CommaCaption = QStringLiteral("Amount, net");
inline const QString TabCaption = QStringLiteral("Worked\thours");
inline const QString BrokenText = QStringLiteral("plain\nsecond line");

inline const QStringList Fields = {QStringLiteral("TEXT"),  QStringLiteral("AMOUNT"),
                                   QStringLiteral("DAY"),   QStringLiteral("START"),
                                   QStringLiteral("FEE"),   QStringLiteral("FLAG"),
                                   QStringLiteral("EMPTY"), QStringLiteral("WORKED")};
inline const QStringList Captions = {TrickyCaption,           CommaCaption,
                                     QStringLiteral("Day"),   QStringLiteral("Start"),
                                     QStringLiteral("Fee"),   QStringLiteral("Billable"),
                                     QStringLiteral("Empty"), TabCaption};

constexpr double Day = 46096; // 15 March 2026, a Sunday
constexpr double Start = 9.5 / 24;
constexpr Duration Worked = Duration::fromSeconds(26 * 3600 + 30 * 60);

inline ExportSampleTable table() {
    return ExportSampleTable(
        Fields, {{ExportValue::fromText(TrickyText), ExportValue::fromNumber(1234.5),
                  ExportValue::fromDate(Day), ExportValue::fromTime(Start),
                  ExportValue::fromMoney(1234567.4706), ExportValue::fromBoolean(true),
                  ExportValue::null(), ExportValue::fromDuration(Worked)},
                 {ExportValue::fromText(BrokenText), ExportValue::fromNumber(-7),
                  ExportValue::null(), ExportValue::null(), ExportValue::null(),
                  ExportValue::fromBoolean(false), ExportValue::null(), ExportValue::null()}});
}

// The texts the rows read as, in the en_GB locale the tests use: money to the
// cent with the locale's grouping, as the reports print it.
inline const QList<QStringList> Texts = {
    {TrickyText, QStringLiteral("1234.5"), QStringLiteral("15/03/2026"), QStringLiteral("09:30"),
     QStringLiteral("1,234,567.47"), QStringLiteral("Y"), QString(), QStringLiteral("26:30:00")},
    {BrokenText, QStringLiteral("-7"), QString(), QString(), QString(), QStringLiteral("N"),
     QString(), QString()}};

// The same rows as a spreadsheet takes them from a delimited file in any
// locale: dates and times in ISO 8601, numbers plain with a point.
inline const QList<QStringList> DataTexts = {
    {TrickyText, QStringLiteral("1234.5"), QStringLiteral("2026-03-15"), QStringLiteral("09:30:00"),
     QStringLiteral("1234567.47"), QStringLiteral("Y"), QString(), QStringLiteral("26:30:00")},
    {BrokenText, QStringLiteral("-7"), QString(), QString(), QString(), QStringLiteral("N"),
     QString(), QString()}};

// The row the document formats add under the rows: the sums of the money and
// of the lengths of time.
inline const QStringList TotalTexts = {
    QStringLiteral("Total"),        {}, {}, {},
    QStringLiteral("1,234,567.47"), {}, {}, QStringLiteral("26:30:00")};

} // namespace ExportSample
