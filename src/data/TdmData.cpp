/*
 * Owns the program's one named connection and runs every statement through run. run makes the
 * connection ready, retries a read once after a lost connection is recovered, and wraps each
 * change in a BoundedWrite that commits after it. On top of this sit the schema check and upgrade,
 * the timesheet and project queries, the report dataset, and backup and restore. Backup and
 * restore close the connection through WithConnectionClosed and open it again afterwards. While
 * m_closedOnPurpose is set, the recovery hook refuses to reopen the connection.
 */
#include "data/TdmData.h"

#include "data/InvoiceSchema.h"

#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "data/BudgetSchema.h"
#include "data/ChangeFailure.h"
#include "data/DatabaseBackup.h"
#include "data/EBackupError.h"
#include "data/EUpgradeRefused.h"
#include "data/InvoiceSchema.h"
#include "data/LaterSchema.h"
#include "data/LengthColumnsUpgrade.h"
#include "data/SchemaCatalogue.h"
#include "data/SchemaUpgradeLock.h"
#include "data/TagSchema.h"
#include "dataset/BoundedWrite.h"
#include "dataset/ConnectionFault.h"
#include "dataset/ConnectionRecovery.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"
#include "dataset/ERecordConflict.h"
#include "dataset/TClientDataset.h"
#include "platform/BusyNotice.h"
#include "platform/Clock.h"
#include "platform/FileChooser.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageBox.h"
#include "platform/TerminationSignals.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The instance that TagStore and other code call through; it starts null.
TdmData* dmData = nullptr;

namespace {

// Used with run, which returns true when any row came back, so the selected values are never read.
const QString TableExists =
    QStringLiteral("SELECT a.RDB$RELATION_NAME FROM RDB$RELATIONS a WHERE (a.RDB$SYSTEM_FLAG = 0) "
                   "AND (RDB$RELATION_NAME = :TABLENAME)");

// Passed to run for its found result alone, as TableExists is.
const QString ColumnExists = QStringLiteral("SELECT a.RDB$RELATION_NAME, b.RDB$FIELD_NAME\r\n"
                                            "FROM   RDB$RELATIONS a\r\n"
                                            "INNER JOIN RDB$RELATION_FIELDS b\r\n"
                                            "ON     a.RDB$RELATION_NAME = b.RDB$RELATION_NAME\r\n"
                                            "WHERE  a.RDB$SYSTEM_FLAG = 0\r\n"
                                            "AND a.RDB$RELATION_NAME = :TABLENAME\r\n"
                                            "AND b.RDB$FIELD_NAME = :FIELDNAME\r\n");

using Query = std::function<QList<QVariantList>(const QString&)>;

// An upgrade cut short may have made a table or a column and not yet its index.
void addMissingIndexes(const Query& query, const QStringList& statements) {
    // Each index is looked up by the name IndexOf takes from its statement and is made only when
    // absent, so running this again adds nothing.
    for (const QString& statement : statements) {
        if (query(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                 "'%1'")
                      .arg(SchemaCatalogue::IndexOf(statement)))
                .isEmpty())
            query(statement);
    }
}

// The moment a project's totals over the period around date count from.
TDateTime periodStart(const QString& period, TDateTime date) {
    // YTD counts from moment 0.0, which takes in every timesheet of the project dated after it.
    // MTD counts from the first of the date's month.
    const QDate day = DateTime::toDate(date);
    if (period == QLatin1String("YTD"))
        return 0.0;
    if (period == QLatin1String("MTD"))
        return DateTime::fromDate(QDate(day.year(), day.month(), 1));
    if (period == QLatin1String("WTD")) // from Monday, whatever the locale says
        return DateTime::fromDate(day.addDays(1 - day.dayOfWeek()));
    // Any other period counts from the given moment itself.
    return date;
}

DatabaseBackup backups() {
    return DatabaseBackup(ProgramDatabase(), options->BackupLocation);
}

} // namespace

TdmData::TdmData(QObject* parent)
    : QObject(parent), CategoriesDataset(new TClientDataset(this)),
      MasterDataset(new TClientDataset(this)), m_reportValues(*MasterDataset) {
    // The wait cursor is held only while the connection opens. If the open fails, the named
    // connection is removed so a later attempt can add it afresh, and the engine's text is thrown.
    bool opened = false;
    QString error;
    const DatabaseConnection database = ProgramDatabase();
    {
        QSqlDatabase db = database.addTo(ConnectionSettings::ConnectionName);
        WaitCursor wait;
        opened = db.open();
        error = EngineErrorText(db.lastError());
    }
    // The engine's library sets signal handlers of its own as it first opens a file.
    TerminationSignals::Reassert();
    if (!opened) {
        QSqlDatabase::removeDatabase(ConnectionSettings::ConnectionName);
        throw EDatabaseError(error);
    }
    HoldOpenDatabase(database);
    // Records which file is open, so FileReplaced can later tell whether it was swapped.
    NoteOpenFile();
    CategoriesDataset->setCommandText(QStringLiteral("SELECT * FROM CATEGORIES\r\n"
                                                     "ORDER BY CA_NAME ASC\r\n"));
    // Every read and write opens the connection again by itself once the
    // server is back, unless a tool has the database.
    ConnectionRecovery::SetReopen([this] {
        // The hook returns a text to report in place of reopening while the database is closed on
        // purpose; otherwise it returns Reconnect's result, which is empty on success.
        return m_closedOnPurpose ? QStringLiteral("The database is closed for a backup or "
                                                  "restore, or as the program ends.")
                                 : Reconnect();
    });
}

TdmData::~TdmData() {
    // The reopen hook goes first, since it captures this.
    ConnectionRecovery::SetReopen({});
    ReleaseOpenDatabase();
    QSqlDatabase::removeDatabase(ConnectionSettings::ConnectionName);
}

QSqlDatabase TdmData::Connection() const {
    // With false, the named connection is returned without being opened, so a closed connection
    // stays closed until MakeReady or Reconnect opens it.
    return QSqlDatabase::database(ConnectionSettings::ConnectionName, false);
}

bool TdmData::SchemaComplete() {
    // One catalogue read answers every check below. The checks stop at the first gap, but the view
    // columns are checked before anything after them, so m_staleTagViews is filled whenever it
    // matters to UpgradeSchema.
    const SchemaCatalogue have(queryRows());
    for (const InvoiceSchema::Table& table : LaterSchema::FirstTables()) {
        if (!have.hasTable(table.name))
            return false;
    }
    // Cleared on each call, so a later call does not drop views that were already made again.
    m_staleTagViews.clear();
    for (const InvoiceSchema::Column& column : TagSchema::LaterViewColumns()) {
        // Views are listed among the relations, so hasTable finds them. A view not made at all is
        // not stale here; the Tables check below reports it.
        if (have.hasTable(column.table) && !have.hasColumn(column.table, column.name))
            m_staleTagViews << column.table;
    }
    if (!m_staleTagViews.isEmpty())
        return false;
    for (const InvoiceSchema::Table& table : TagSchema::Tables()) {
        // statements.mid(1) skips each table's CREATE and tests the rest as index statements.
        if (!have.hasTable(table.name) || !have.hasIndexesOf(table.statements.mid(1)))
            return false;
    }
    for (const InvoiceSchema::Column& column : BudgetSchema::Columns()) {
        if (!have.hasColumn(column.table, column.name))
            return false;
    }
    const InvoiceSchema::Column contact = LaterSchema::ContactColumn();
    // LengthColumnsUpgrade reads the catalogue again through its own query before the invoice
    // check.
    return have.hasColumn(contact.table, contact.name) &&
           have.hasTable(BudgetSchema::AlertsTable().name) &&
           have.hasTable(LaterSchema::RunningTimersTable().name) &&
           !LengthColumnsUpgrade(queryRows()).Needed() && hasInvoiceSchema(have);
}

void TdmData::UpgradeSchema() {
    // Each add step checks for itself before making anything, so the steps can run again over a
    // partly upgraded database.
    if (SchemaComplete())
        return;
    // Programs sharing a database on a server upgrade it one after the other;
    // the later ones find it done. A file is one program's alone.
    std::optional<SchemaUpgradeLock> lock;
    // The right and the lock are needed only on a server. The lock lives until this function
    // returns, covering every step below.
    if (ProgramDatabase().onServer()) {
        requireRightToUpgrade();
        lock.emplace(ProgramDatabase());
    }
    for (const InvoiceSchema::Table& table : LaterSchema::FirstTables())
        addTable(table.name, table.statements);
    addColumn(LaterSchema::ContactColumn());
    addTable(LaterSchema::RunningTimersTable().name, LaterSchema::RunningTimersTable().statements);
    // Nothing depends on the views: made again, they gain their columns.
    for (const QString& view : std::as_const(m_staleTagViews))
        run(QStringLiteral("DROP VIEW ") + view);
    for (const InvoiceSchema::Table& table : TagSchema::Tables())
        addTable(table.name, table.statements);
    for (const InvoiceSchema::Column& column : BudgetSchema::Columns())
        addColumn(column);
    addTable(BudgetSchema::AlertsTable().name, BudgetSchema::AlertsTable().statements);
    // The catalogue is read again here, since the steps above changed it.
    const LengthColumnsUpgrade lengths(queryRows());
    const bool lengthsNeeded = lengths.Needed();
    // When neither the column lengths nor the invoice schema need work, no copy is kept and
    // nothing more runs.
    if (!lengthsNeeded && hasInvoiceSchema(SchemaCatalogue(queryRows())))
        return;
    // Columns change type, or tables come to a file that holds work: a copy of
    // the file as it was first.
    if (lengthsNeeded || holdsWork())
        keepCopyBeforeUpgrade();
    // Runs only after the copy is kept; keepCopyBeforeUpgrade throws when it cannot keep one, and
    // the columns are then left as they were.
    if (lengthsNeeded)
        lengths.Apply();
    for (const InvoiceSchema::Table& table : InvoiceSchema::Tables())
        addTable(table.name, table.statements);
    for (const InvoiceSchema::Column& column : InvoiceSchema::Columns())
        addColumn(column);
}

// Only the database's owner or the server's administrator may change its
// tables. Anyone else is told before anything is tried, in place of the
// engine's refusal of the first statement.
void TdmData::requireRightToUpgrade() {
    QString owner;
    bool allowed = false;
    // MON$DATABASE has one row. IIF gives 1 to SYSDBA, to the owner, or under the RDB$ADMIN role.
    // If no row came back, allowed stays false.
    run(QStringLiteral("SELECT TRIM(MON$OWNER), IIF(CURRENT_USER IN ('SYSDBA', MON$OWNER) OR "
                       "CURRENT_ROLE = 'RDB$ADMIN', 1, 0) FROM MON$DATABASE"),
        {}, [&owner, &allowed](const QSqlQuery& row) {
            owner = row.value(0).toString();
            allowed = row.value(1).toInt() == 1;
        });
    if (!allowed)
        throw EUpgradeRefused(
            QStringLiteral("The database %1 is of an earlier release and must be brought up to "
                           "date before Quorvane can work in it. Only its owner (%2) or SYSDBA "
                           "may do that: ask them to start Quorvane on it once, then start "
                           "Quorvane again.")
                .arg(ProgramDatabase().displayName(), owner));
}

std::function<QList<QVariantList>(const QString&)> TdmData::queryRows() {
    // Adapts run to the Query type used by SchemaCatalogue and LengthColumnsUpgrade: each row
    // becomes a list of its values in column order. The lambda captures this, so it must not
    // outlive the object.
    return [this](const QString& sql) {
        QList<QVariantList> rows;
        run(sql, {}, [&rows](const QSqlQuery& row) {
            QVariantList values;
            for (int i = 0; i < row.record().count(); ++i)
                values << row.value(i);
            rows << values;
        });
        return rows;
    };
}

bool TdmData::holdsWork() {
    // FIRST 1 stops at one row, and run reports whether it came back. Expenses are read only when
    // there are no timesheets.
    return run(QStringLiteral("SELECT FIRST 1 1 FROM TIMESHEET")) ||
           run(QStringLiteral("SELECT FIRST 1 1 FROM EXPENSES"));
}

void TdmData::keepCopyBeforeUpgrade() {
    // The backup error becomes a database error naming the upgrade, so callers see one kind of
    // failure, and the schema is not touched.
    try {
        KeepCopy(
            QStringLiteral("Keeping a copy of the database before it is brought up to date ..."));
    } catch (const EBackupError& e) {
        throw EDatabaseError(
            QStringLiteral("The database is of an earlier release and must be brought up to "
                           "date, but no copy of it could be kept first, so it was left as it "
                           "was.\r\n\r\n") +
            e.message());
    }
}

QString TdmData::KeepCopy(const QString& busyText) {
    QString file;
    // A failed reopen counts as a failure here too, so the caller does not go on with a closed
    // connection.
    const ClosedRun copy = WithConnectionClosed(busyText, [&file] { file = backups().Backup(); });
    if (!copy.failure.isEmpty() || !copy.reopenFailure.isEmpty())
        throw EBackupError(copy.failure + copy.reopenFailure);
    return file;
}

bool TdmData::hasInvoiceSchema(const SchemaCatalogue& have) {
    for (const InvoiceSchema::Table& table : InvoiceSchema::Tables()) {
        // A column that carries an index statement needs that index as well; each table's first
        // statement, its CREATE, is skipped.
        if (!have.hasTable(table.name) || !have.hasIndexesOf(table.statements.mid(1)))
            return false;
    }
    for (const InvoiceSchema::Column& column : InvoiceSchema::Columns()) {
        if (!have.hasColumn(column.table, column.name) ||
            (!column.index.isEmpty() && !have.hasIndexesOf({column.index})))
            return false;
    }
    return true;
}

bool TdmData::tableExists(const QString& table) {
    return run(TableExists, {{QStringLiteral("TABLENAME"), table}});
}

bool TdmData::columnExists(const InvoiceSchema::Column& column) {
    return run(ColumnExists, {{QStringLiteral("TABLENAME"), column.table},
                              {QStringLiteral("FIELDNAME"), column.name}});
}

void TdmData::addTable(const QString& table, const QStringList& statements) {
    // An existing table gets only its missing indexes. A new one gets all its statements in order,
    // CREATE first, and then the grant to SYSDBA.
    if (tableExists(table)) {
        addMissingIndexes(queryRows(), statements.mid(1));
        return;
    }
    for (const QString& statement : statements)
        run(statement);
    run(QStringLiteral("GRANT DELETE, INSERT, REFERENCES, SELECT, UPDATE\r\n ON ") + table +
        QStringLiteral(" TO  SYSDBA WITH GRANT OPTION;\r\n"));
}

void TdmData::addColumn(const InvoiceSchema::Column& column) {
    // An existing column gets only its missing index. A new one runs the statements that
    // InvoiceSchema::StatementsOf gives for it.
    if (columnExists(column)) {
        if (!column.index.isEmpty())
            addMissingIndexes(queryRows(), {column.index});
        return;
    }
    for (const QString& statement : InvoiceSchema::StatementsOf(column))
        run(statement);
}

// A read on a connection the server broke off runs once more when it opened
// again; a change is not repeated, since its commit may have gone through.
bool TdmData::run(const QString& sql, const QVariantMap& params, const RowReader& eachRow) {
    // statementRun is emitted before the statement runs, also for one that then fails.
    emit statementRun(sql, params);
    ConnectionRecovery::MakeReady(Connection());
    try {
        return runOnce(sql, params, eachRow);
    } catch (const EDatabaseError& e) {
        // Only a statement starting with SELECT runs a second time, and only after
        // ConnectionRecovery reports the connection recovered. Anything else rethrows the first
        // error.
        const bool read = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        if (!ConnectionRecovery::Recovered(Connection(), e) || !read)
            throw;
    }
    // The retry is not wrapped again: a second failure propagates to the caller.
    return runOnce(sql, params, eachRow);
}

bool TdmData::runOnce(const QString& sql, const QVariantMap& params, const RowReader& eachRow) {
    // A change stops after a few seconds of waiting for rows someone else
    // holds; a read waits for nobody.
    std::optional<BoundedWrite> write;
    // Each statement not starting with SELECT runs inside a BoundedWrite on the connection and is
    // committed after it.
    if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        write.emplace(Connection());
    bool found = false;
    {
        QSqlQuery query(Connection());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw EDatabaseError(EngineErrorText(query.lastError()));
        for (auto it = params.begin(); it != params.end(); ++it)
            query.bindValue(QLatin1Char(':') + it.key(), it.value());
        // expired() tells ThrowChangeFailure whether the write's wait for held rows ran out.
        if (write && !write->exec(query))
            ThrowChangeFailure(query, write->expired());
        if (!write && !query.exec())
            throw EDatabaseError(EngineErrorText(query.lastError()));
        // With no row reader the loop stops at the first row, since found alone is the answer, as
        // for tableExists and holdsWork.
        while (query.isSelect() && query.next()) {
            found = true;
            if (!eachRow)
                break;
            eachRow(query);
        }
    }
    if (write)
        write->commit();
    return found;
}

void TdmData::DeleteByKey(const QString& Table, const QString& Column, const QString& Key) {
    // TSQLFilter builds the DELETE; RecordsChanged names the table only after the delete ran.
    TSQLFilter filter(Table);
    filter.AddEquals(Column, Key, false, QString());
    run(filter.GetDeleteSQL());
    emit RecordsChanged(Table);
}

void TdmData::ReassignSubProjects(const QString& ProjectKey, const QString& ClientKey) {
    run(QStringLiteral("UPDATE PROJECT\r\n"
                       "SET\r\n"
                       "PR_CL = :PR_CL, PR_UPDATEDATE = :NOW\r\n"
                       "WHERE PR_PR = :PR_PR\r\n"),
        {{QStringLiteral("PR_CL"), ClientKey},
         {QStringLiteral("NOW"), Clock::now()},
         {QStringLiteral("PR_PR"), ProjectKey}});
}

void TdmData::ReassignProjectTimesheets(const QString& ProjectKey, const QString& ClientKey) {
    // Moves the project's own timesheets and those of its direct sub-projects, the projects whose
    // PR_PR is this key, to the client, and stamps each with the time of the change.
    run(QStringLiteral("UPDATE TIMESHEET\r\n"
                       "SET\r\n"
                       "TS_CL = :TS_CL, TS_UPDATEDATE = :NOW\r\n"
                       "WHERE TS_PR = :TS_PR\r\n"
                       "OR TS_PR IN (SELECT PR_PK FROM PROJECT WHERE PR_PR = :PR_PR)\r\n"),
        {{QStringLiteral("TS_CL"), ClientKey},
         {QStringLiteral("NOW"), Clock::now()},
         {QStringLiteral("TS_PR"), ProjectKey},
         {QStringLiteral("PR_PR"), ProjectKey}});
}

// A timesheet may carry a client that its project no longer has (moved before
// its timesheets followed): it goes with its project, not with that client.
// The stale client is mended first, so that a failure between the two
// statements deletes nothing it should not.
void TdmData::DeleteClientTimesheets(const QString& ClientKey) {
    const QVariantMap client{{QStringLiteral("CL"), ClientKey}};
    // Example: a timesheet on project P has TS_CL = A while P now has PR_CL = B. Deleting client A
    // first sets its TS_CL to B, so the DELETE below keeps it. IS DISTINCT FROM also counts a
    // project with no client as differing.
    run(QStringLiteral("UPDATE TIMESHEET\r\n"
                       "SET TS_CL = (SELECT PR_CL FROM PROJECT WHERE PR_PK = TS_PR),\r\n"
                       "TS_UPDATEDATE = :NOW\r\n"
                       "WHERE TS_CL = :CL AND EXISTS (SELECT * FROM PROJECT\r\n"
                       "WHERE PR_PK = TS_PR AND PR_CL IS DISTINCT FROM :CL)\r\n"),
        {{QStringLiteral("CL"), ClientKey}, {QStringLiteral("NOW"), Clock::now()}});
    // Deletes the timesheets still on the client and those on any of its projects.
    run(QStringLiteral("DELETE FROM TIMESHEET\r\n"
                       "WHERE TS_CL = :CL\r\n"
                       "OR TS_PR IN (SELECT PR_PK FROM PROJECT WHERE PR_CL = :CL)\r\n"),
        client);
}

bool TdmData::CategoryInUse(const QString& CategoryKey) {
    qint64 count = 0;
    // COUNT(TS_CA) counts rows whose category is set, and the WHERE already requires it to be this
    // one.
    run(QStringLiteral("SELECT COUNT (TS_CA) FROM TIMESHEET\r\n"
                       "WHERE TS_CA = :TS_CA\r\n"),
        {{QStringLiteral("TS_CA"), CategoryKey}},
        [&count](const QSqlQuery& row) { count = row.value(0).toLongLong(); });
    return count != 0;
}

TProjectTotals TdmData::GetProjectTotals(const QString& Period, const QString& ProjectKey,
                                         TDateTime Date) {
    TProjectTotals totals;
    // The sums are made here, not in SQL: each row's duration goes through Duration::fromColumn
    // and its amount is rounded to cents before it is added.
    run(QStringLiteral("SELECT * FROM TIMESHEET\r\n"
                       "WHERE\r\n"
                       "(TS_PR = :TSPR) AND (TS_STARTDATE >= :TSSTARTDATE)\r\n"),
        {{QStringLiteral("TSPR"), ProjectKey},
         {QStringLiteral("TSSTARTDATE"), DateTime::toQDateTime(periodStart(Period, Date))}},
        [&totals](const QSqlQuery& row) {
            totals.Worked += Duration::fromColumn(row.value(QStringLiteral("TS_DURATION")));
            totals.Amount += RoundToCents(row.value(QStringLiteral("TS_AMOUNT")).toDouble());
        });
    return totals;
}

QHash<QString, TProjectTotals> TdmData::GetAllProjectTotals() {
    QHash<QString, TProjectTotals> totals;
    // A duration is a moment after day 0: the difference is its length in days.
    // Amounts add to the cent, as the timesheet reports print them.
    run(QStringLiteral("SELECT TS_PR, SUM(TS_DURATION - CAST('1899-12-30' AS TIMESTAMP)), "
                       "SUM(ROUND(TS_AMOUNT, 2))\r\n"
                       "FROM TIMESHEET\r\n"
                       "GROUP BY TS_PR\r\n"),
        {}, [&totals](const QSqlQuery& row) {
            // One entry per project key; timesheets with no project, grouped together by the
            // engine, get an empty key from the null's toString.
            totals.insert(row.value(0).toString(),
                          TProjectTotals{Duration::fromDays(row.value(1).toDouble()),
                                         row.value(2).toDouble()});
        });
    return totals;
}

namespace {

// The row order of a grouping of the custom timesheet report; empty for none.
QString reportOrder(const QString& grouping) {
    if (grouping == QLatin1String("DEFAULT"))
        return QStringLiteral("CL_NAME,PR_NAME,TS_STARTDATE,TS_STARTTIME");
    if (grouping == QLatin1String("BYCATEGORY"))
        return QStringLiteral("CA_NAME,CL_NAME,PR_NAME,TS_STARTDATE,TS_STARTTIME");
    if (grouping == QLatin1String("BYDATE"))
        return QStringLiteral("CL_NAME,TS_STARTDATE,TS_STARTTIME");
    // The rows without a tag last, as one group.
    if (grouping == QLatin1String("BYTAG"))
        return QStringLiteral("UPPER(TG_NAME) NULLS LAST,TG_PK,CL_NAME,PR_NAME,TS_STARTDATE,"
                              "TS_STARTTIME");
    // An unknown grouping adds no ORDER BY, so the rows come in whatever order the engine gives.
    return QString();
}

} // namespace

void TdmData::PrepareTimesheetReport(const QString& ClientName, const QString& ProjectName,
                                     TDateTime StartDate, TDateTime EndDate,
                                     const QString& Grouping, bool BillableOnly,
                                     bool UnbilledOnly) {
    m_reportValues.Clear();
    TSQLFilter filter(QStringLiteral("TIMESHEET"));
    filter.AddInnerJoin(QStringLiteral("PROJECT"), QStringLiteral("PR_PK"),
                        QStringLiteral("TS_PR"));
    filter.AddInnerJoin(QStringLiteral("CLIENT"), QStringLiteral("CL_PK"), QStringLiteral("TS_CL"));
    filter.AddInnerJoin(QStringLiteral("CATEGORIES"), QStringLiteral("CA_PK"),
                        QStringLiteral("TS_CA"));
    // A row once under each of its tags.
    if (Grouping == QLatin1String("BYTAG")) {
        // Left joins keep untagged timesheets, which get a null TG_NAME and sort last through the
        // order of BYTAG.
        filter.AddLeftJoin(QStringLiteral("TIMESHEETTAG"), QStringLiteral("TT_TS"),
                           QStringLiteral("TS_PK"));
        filter.AddLeftJoin(QStringLiteral("TAGS"), QStringLiteral("TG_PK"),
                           QStringLiteral("TT_TG"));
    }
    filter.AddMatch(QStringLiteral("CL_NAME"), ClientName, QString());
    filter.AddMatch(QStringLiteral("PR_NAME"), ProjectName, QStringLiteral("AND"));
    if (BillableOnly)
        filter.AddFlag(QStringLiteral("TS_BILLABLE"), true, QStringLiteral("AND"));
    if (UnbilledOnly)
        filter.AddIsNull(QStringLiteral("TS_INVOICE"), QStringLiteral("AND"));
    // A date of 0 counts as no bound; the range is added when either date is set.
    if (StartDate > 0 || EndDate > 0)
        filter.AddStartDateRange(QStringLiteral("AND"), StartDate, EndDate);
    const QString order = reportOrder(Grouping);
    if (!order.isEmpty())
        filter.AddOrderBy(order, QStringLiteral("ASC"));
    const QString sql = filter.GetSelectSQL();
    // The dataset is closed before its command changes and opened after, which runs the new query.
    MasterDataset->close();
    MasterDataset->setCommandText(sql);
    emit statementRun(sql, {});
    MasterDataset->open();
}

void TdmData::RefreshCategories() {
    CategoriesDataset->close();
    CategoriesDataset->open();
}

void TdmData::CloseDataFiles() {
    WaitCursor wait;
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                LoadStr(11), NoButton);
    MasterDataset->close();
    CategoriesDataset->close();
    // Set before the close, so a statement run afterwards gets the closure text from the recovery
    // hook rather than a reconnect.
    m_closedOnPurpose = true;
    Connection().close();
}

bool TdmData::BackupRestoreExecute(QAction* action) {
    // A null action, or one named BackupAction, backs up; any other action restores.
    if (!action || action->objectName() == QLatin1String("BackupAction"))
        return Backup();
    return Restore();
}

namespace {

void showError(const QString& text) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), text, OkButton);
}

void showInformation(const QString& text) {
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information), text,
                OkButton);
}

} // namespace

bool TdmData::Backup() {
    QString file;
    // A backup made but not followed by a reopen still counts as done: the reopen text is added to
    // the success message.
    const ClosedRun run = WithConnectionClosed(QStringLiteral("Backing up the database ..."),
                                               [&file] { file = backups().Backup(); });
    if (!run.failure.isEmpty()) {
        showError(QStringLiteral("The database could not be backed up.\r\n\r\n") + run.failure +
                  run.reopenFailure);
        return false;
    }
    // Set only when the backup succeeded.
    m_lastBackupFile = file;
    // Where to find it again, for a restore or a copy elsewhere.
    showInformation(QStringLiteral("Database successfully backed up to\r\n%1.")
                        .arg(QDir::toNativeSeparators(file)) +
                    run.reopenFailure);
    return true;
}

bool TdmData::Restore() {
    // Nothing is closed or changed until the timer, the other attachments, the file choice, the
    // backup's stamp and the confirmation have all passed, in that order.
    if (TimerActive) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    QStringLiteral("The project timer is currently active. Please stop the "
                                   "timer before restoring the database."),
                    OkButton);
        return false;
    }
    // A restore replaces the database under everyone who has it open.
    try {
        // Counting the attachments runs a statement that may throw; its text is shown and nothing
        // is restored.
        if (const int others = OtherAttachments(); others > 0) {
            ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                        QStringLiteral("The database cannot be restored while other people "
                                       "are connected to it: %1 other connection(s) open. Ask "
                                       "them to close Quorvane, then try again.")
                            .arg(others),
                        OkButton);
            return false;
        }
    } catch (const EDatabaseError& e) {
        showError(e.message());
        return false;
    }
    const QString file =
        ChooseFile(FileChoice::Open, nullptr, QStringLiteral("Select Quorvane Database"),
                   options->BackupLocation, QStringLiteral("Quorvane Database Backup (*.fbk)"));
    if (file.isEmpty())
        return false;
    TDateTime stamp = 0;
    try {
        stamp = DatabaseBackup::StampOf(file);
    } catch (const EBackupError& e) {
        showError(e.message());
        return false;
    }
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    FormatStr(13, {FormatDateTime(QString(), stamp)}),
                    YesButton | NoAnswerButton) != YesButton)
        return false;

    QString kept;
    // The restore returns the path of the copy it kept of the database it replaced; the message
    // below names that copy's folder.
    const ClosedRun run = WithConnectionClosed(
        QStringLiteral("Restoring the database from %1 ...").arg(QDir::toNativeSeparators(file)),
        [&file, &kept] { kept = backups().Restore(file); });
    if (!run.failure.isEmpty()) {
        showError(QStringLiteral("The database could not be restored from %1.\r\n\r\n%2\r\n\r\n"
                                 "The database was not changed.")
                      .arg(QDir::toNativeSeparators(file), run.failure) +
                  run.reopenFailure);
        return false;
    }
    // The restored file may be from an earlier release, so it is brought up to date, but only when
    // the connection came back. An error there is shown, and the restore is still reported as
    // done.
    if (run.reopenFailure.isEmpty()) {
        try {
            UpgradeSchema();
            RefreshCategories();
        } catch (const EDatabaseError& e) {
            showError(e.message());
        }
    }
    // Emitted after any successful restore, whether or not the upgrade ran or succeeded.
    emit DatabaseRestored();
    showInformation(QStringLiteral("Database successfully restored.\r\n\r\nThe database as it was "
                                   "before is kept in the folder %1 (the copies of the latest "
                                   "%2 restores are kept there).")
                        .arg(QDir::toNativeSeparators(QFileInfo(kept).absolutePath()))
                        .arg(DatabaseBackup::KeptCopies) +
                    run.reopenFailure);
    return true;
}

// Returns an empty text on success and the engine's error otherwise; the recovery hook set in the
// constructor passes that text on.
QString TdmData::Reconnect() {
    QSqlDatabase db = Connection();
    // A transaction that went with the lost connection is let go first: the
    // driver keeps its handle across a close, and every statement after the
    // reopen would run in it and fail.
    db.rollback();
    db.close();
    WaitCursor wait;
    const bool reopened = db.open();
    // Reasserted after every open attempt, failed or not, as after the first open in the
    // constructor.
    TerminationSignals::Reassert();
    if (!reopened)
        return EngineErrorText(db.lastError());
    NoteOpenFile();
    return QString();
}

void TdmData::NoteOpenFile() {
    const DatabaseConnection database = ProgramDatabase();
    // On a server there is no file to watch: m_openFile is empty and FileReplaced then returns
    // false.
    m_openFile = database.onServer() ? std::nullopt : FileIdentity::Of(database.location);
}

bool TdmData::FileReplaced() const {
    // Compares the identity recorded at the last open with that of the file now at the same path.
    return m_openFile && FileIdentity::Of(ProgramDatabase().location) != m_openFile;
}

QString TdmData::FileReplacedText() {
    return QStringLiteral("The database file %1 was replaced while Quorvane was running (by a "
                          "copy or a restore made outside Quorvane), so nothing more is written "
                          "to it. Please close Quorvane and start it again.")
        .arg(QDir::toNativeSeparators(ProgramDatabase().location));
}

bool TdmData::ReconnectIfLost(const QString& engineText) {
    // Only a fault classed as Lost is reopened; any other fault returns false without trying.
    return ConnectionFaultOf(engineText) == ConnectionFault::Lost && Reconnect().isEmpty();
}

int TdmData::OtherAttachments() {
    int others = 0;
    // MON$SYSTEM_FLAG = 0 leaves out the engine's own attachments, and CURRENT_CONNECTION leaves
    // out this one.
    run(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                       "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"),
        {}, [&others](const QSqlQuery& query) { others = query.value(0).toInt(); });
    return others;
}

// A statement still running holds a transaction, and the engine then refuses to
// let the connection go: closing it would leave the attachment behind, out of
// reach, locking the file against the tool until the program ends.
bool TdmData::HasOtherTransactions() {
    int open = 0;
    run(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                       "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
        {}, [&open](const QSqlQuery& query) { open = query.value(0).toInt(); });
    return open > 1; // this statement's own is one
}

TdmData::ClosedRun TdmData::WithConnectionClosed(const QString& busyText,
                                                 const std::function<void()>& work) {
    // First refuses while another transaction runs, then closes the connection, marks it closed on
    // purpose so recovery leaves it shut, runs work, clears the mark and reopens. Only an
    // EBackupError from work is caught into failure.
    ClosedRun run;
    QSqlDatabase db = Connection();
    try {
        // A closed connection skips the check, since no statement can run on it.
        if (db.isOpen() && HasOtherTransactions()) {
            run.failure = QStringLiteral("The database is busy with another task and cannot be "
                                         "closed for the backup tool now. Nothing was changed; "
                                         "please try again in a moment.");
            return run;
        }
    } catch (const EDatabaseError& e) {
        run.failure = e.message();
        return run;
    }
    // The busy notice lasts until the function returns, through the reopen.
    const BusyNotice busy(busyText);
    db.close();
    m_closedOnPurpose = true;
    try {
        work();
    } catch (const EBackupError& e) {
        run.failure = e.message();
    }
    // Cleared before the reopen, so a later lost connection may be recovered again.
    m_closedOnPurpose = false;
    WaitCursor wait;
    const bool reopened = db.open();
    TerminationSignals::Reassert();
    if (reopened)
        NoteOpenFile();
    else
        run.reopenFailure = QStringLiteral("\r\n\r\nThe database could not be opened again: ") +
                            EngineErrorText(db.lastError());
    return run;
}
