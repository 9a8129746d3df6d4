#include "data/TimesheetRows.h"

#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "base/TimesheetFigures.h"
#include "data/TDataTransaction.h"
#include "data/TagStore.h"
#include "dataset/ERecordConflict.h"
#include "dataset/RecordKey.h"
#include "dataset/RowStamp.h"
#include "dataset/TClientDataset.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"

namespace {

// The one row of the table with this key, ready to be written back.
void openRow(TClientDataset& row, const QString& table, const QString& keyField,
             const QString& key) {
    TSQLFilter filter(table);
    filter.AddEquals(keyField, key, false, QStringLiteral("AND"));
    row.setCommandText(filter.GetSelectSQL());
    row.setUpdateTable(table, keyField);
    row.setRowStamp(RowStamp::ofKey(keyField));
    row.open();
}

// Lines as the dialogs keep them.
QString storedNotes(QString notes) {
    return notes.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Whether two stamps name the same moment; both empty for rows from before
// stamps were kept.
bool sameStamp(const QVariant& read, const QVariant& now) {
    if (read.isNull() || now.isNull())
        return read.isNull() == now.isNull();
    const auto moment = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime ? DateTime::fromQDateTime(v.toDateTime())
                                                  : v.toDouble();
    };
    return DateTime::toMSecs(moment(read)) == DateTime::toMSecs(moment(now));
}

} // namespace

namespace TimesheetRows {

QString Add(const NewTimesheet& input) {
    const QString key = NewRecordKey();
    TClientDataset row;
    openRow(row, QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"), key);
    row.append();
    const auto set = [&row](const char* field, const QVariant& value) {
        row.setValue(QLatin1String(field), value);
    };
    const TDateTime end = TimesheetFigures::End(input.start, input.duration, input.pause);
    const TDateTime now = Clock::nowDateTime();
    set("TS_PK", key);
    set("TS_CL", input.clientKey);
    set("TS_PR", input.projectKey);
    set("TS_CA", input.categoryKey);
    set("TS_USER", options->Person());
    set("TS_STARTDATE", DateTime::datePart(input.start));
    set("TS_STARTTIME", DateTime::timePart(input.start));
    set("TS_DURATION", input.duration.days());
    set("TS_PAUSE", input.pause.days());
    set("TS_ENDDATE", DateTime::datePart(end));
    set("TS_ENDTIME", DateTime::timePart(end));
    set("TS_RATE", input.rate);
    set("TS_BILLABLE", input.billable ? 1 : 0);
    set("TS_AMOUNT", TimesheetFigures::Amount(input.billable, input.rate, input.duration));
    set("TS_NOTES", storedNotes(input.notes));
    set("TS_CREATEDATE", now);
    set("TS_UPDATEDATE", now);
    row.post();
    TDataTransaction transaction(row.database());
    row.writeUpdates();
    TagStore::Set(TaggedRows::Timesheets, key, input.tags);
    transaction.Commit();
    return key;
}

void SetLength(const QString& key, const QVariant& stamp, Duration length) {
    TClientDataset row;
    openRow(row, QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"), key);
    if (row.isEmpty())
        throw ERecordConflict(ERecordConflict::Reason::Deleted);
    const QVariant current = row.value(QStringLiteral("TS_UPDATEDATE"));
    if (!sameStamp(stamp, current))
        throw ERecordConflict(
            ERecordConflict::Reason::Changed,
            current.isNull()
                ? QString()
                : FormatDateTime(QString(), row.asDateTime(QStringLiteral("TS_UPDATEDATE"))),
            row.asString(QStringLiteral("TS_USER")), current);
    const TDateTime start = DateTime::datePart(row.asDateTime(QStringLiteral("TS_STARTDATE"))) +
                            DateTime::timePart(row.asDateTime(QStringLiteral("TS_STARTTIME")));
    const TDateTime end = TimesheetFigures::End(
        start, length, Duration::fromColumn(row.value(QStringLiteral("TS_PAUSE"))));
    row.edit();
    row.setValue(QStringLiteral("TS_DURATION"), length.days());
    row.setValue(QStringLiteral("TS_ENDDATE"), DateTime::datePart(end));
    row.setValue(QStringLiteral("TS_ENDTIME"), DateTime::timePart(end));
    row.setValue(QStringLiteral("TS_AMOUNT"),
                 TimesheetFigures::Amount(row.asInteger(QStringLiteral("TS_BILLABLE")) != 0,
                                          row.asFloat(QStringLiteral("TS_RATE")), length));
    row.setValue(QStringLiteral("TS_UPDATEDATE"), Clock::nowDateTime());
    row.post();
    // Written as the dialogs write, so that a change someone made since this
    // read is refused as a conflict, not overwritten.
    TDataTransaction transaction(row.database());
    row.writeUpdates();
    transaction.Commit();
    row.mergeChangeLog();
}

double ProjectRate(const QString& projectKey) {
    TSQLFilter filter(QStringLiteral("PROJECT"));
    filter.AddEquals(QStringLiteral("PR_PK"), projectKey, false, QStringLiteral("AND"));
    TClientDataset project;
    project.setCommandText(filter.GetSelectSQL());
    project.open();
    return project.isEmpty() ? 0.0 : project.asFloat(QStringLiteral("PR_RATE"));
}

} // namespace TimesheetRows
