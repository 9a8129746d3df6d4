#pragma once

#include "data/InvoiceSchema.h"
#include "data/TimesheetReportValues.h"
#include "platform/DateTime.h"
#include "platform/Duration.h"
#include "platform/FileIdentity.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>
#include <optional>

class QAction;
class QSqlQuery;
class SchemaCatalogue;
class TClientDataset;

// A project's timesheets totalled over a period: the time worked and the amount.
struct TProjectTotals {
    Duration Worked;
    double Amount = 0.0;
};

// The program's data module: owns the one database connection that every
// statement runs on, brings the schema up to date and holds the shared list of
// task categories.
class TdmData : public QObject {
    Q_OBJECT

public:
    // Opens the database file named by the options' DataLocation. Throws
    // EDatabaseError with the client library's text when it cannot; creates nothing.
    explicit TdmData(QObject* parent = nullptr);
    ~TdmData() override;

    QSqlDatabase Connection() const;

    // Adds the tables and columns that files of earlier releases lack. Throws
    // EDatabaseError at the first statement that fails; the rest is not run;
    // EUpgradeRefused, before any, when the login may not change the tables.
    void UpgradeSchema();

    // Reads all categories again, ordered by name.
    void RefreshCategories();

    // Operations on several rows at once. Each runs its statement at once and
    // throws EDatabaseError when the database refuses it.

    // Deletes every row of the table whose column holds the key, and says so
    // (RecordsChanged).
    void DeleteByKey(const QString& Table, const QString& Column, const QString& Key);
    // The sub-projects of the project get the client; the timesheets of the
    // project and of its sub-projects too. A move of a project to another
    // client runs both in one transaction. The rows' update stamps are renewed,
    // so that someone who has one of them open is told at Save.
    void ReassignSubProjects(const QString& ProjectKey, const QString& ClientKey);
    void ReassignProjectTimesheets(const QString& ProjectKey, const QString& ClientKey);
    // Deletes the timesheets that go with the client: those of its projects,
    // and those of its own that have no project left. A timesheet of the
    // client whose project belongs to another client stays, with that client.
    void DeleteClientTimesheets(const QString& ClientKey);
    bool CategoryInUse(const QString& CategoryKey);
    // The project's timesheets that started on or after the first day of the
    // period around Date: "YTD" every one, "MTD" the month, "WTD" the week from
    // Monday; any other period counts from Date itself.
    TProjectTotals GetProjectTotals(const QString& Period, const QString& ProjectKey,
                                    TDateTime Date);
    // Every project's timesheets totalled, by project key, in one statement.
    QHash<QString, TProjectTotals> GetAllProjectTotals();

    using RowReader = std::function<void(const QSqlQuery&)>;

    // Runs one statement in a query of its own, freed on every way out; passes
    // each row it returns to eachRow and tells whether there was one. Throws
    // EDatabaseError with the engine's text; ERecordConflict for a change that
    // waited too long for rows others hold, or that meets a row someone else
    // changed after the caller's transaction began.
    bool run(const QString& sql, const QVariantMap& params = {}, const RowReader& eachRow = {});

    // Said by whoever saved or deleted rows of the table, after the commit:
    // what shows those rows elsewhere can read them again.
    void TellRecordsChanged(const QString& Table) { emit RecordsChanged(Table); }

    // Opens the connection afresh, after the server or the way to it broke it
    // off; the empty text when it opened, else why not.
    QString Reconnect();
    // Reconnects when the engine's text says the connection was lost; true
    // when it then opened again.
    bool ReconnectIfLost(const QString& engineText);

    // Whether the file at the database's path is no longer the one the
    // connection has open: a copy or a restore put there by hand or by a sync
    // tool. What is written then goes into a file nobody opens again. Never
    // on a server, where the server keeps its files.
    bool FileReplaced() const;
    // Tells the person so, and what to do.
    static QString FileReplacedText();

    // Closes the datasets and the connection as the program ends.
    void CloseDataFiles();

    // Makes a backup for BackupAction or no action, else restores one the user
    // chooses, with the questions and messages on the way. The connection is
    // closed while the tool runs and always opened again. A restore is refused
    // while a task timer runs. True when a backup or restore was made.
    bool BackupRestoreExecute(QAction* action = nullptr);
    // The file the last backup that succeeded made; empty before one did.
    const QString& LastBackupFile() const { return m_lastBackupFile; }
    // Backs the database up, without a question, before a change too large to
    // take back by hand; the connection is closed for the tool and opened
    // again. Returns the backup file. Throws EBackupError with the reason when
    // no backup was made, or when the database did not open again after it.
    QString KeepCopy(const QString& busyText);

    // Reads the rows of the custom timesheet report into MasterDataset: the
    // timesheets with their project, client and category, of the client and
    // project named (an empty name: every one; a name holding "%": a LIKE
    // pattern), billable ones only when asked, those no invoice bills only when
    // asked, started on the days from
    // StartDate to EndDate (0 for either: the other's day; both 0: any day),
    // in the order of the grouping ("DEFAULT", "BYCATEGORY" or "BYDATE").
    // Clears the report totals. Throws EDatabaseError.
    void PrepareTimesheetReport(const QString& ClientName, const QString& ProjectName,
                                TDateTime StartDate, TDateTime EndDate, const QString& Grouping,
                                bool BillableOnly, bool UnbilledOnly = false);
    // A variable of the custom timesheet report from the current row of
    // MasterDataset and the report totals; nothing for a name the report takes
    // from the row's fields.
    std::optional<QString> ReporterGetValue(const QString& Name) {
        return m_reportValues.Value(Name);
    }
    // The totals start again, as for another build of the report.
    void ClearReportTotals() { m_reportValues.Clear(); }

    TClientDataset* CategoriesDataset;
    TClientDataset* MasterDataset;

signals:
    // The database was replaced by a restored one: what was loaded is stale.
    void DatabaseRestored();

    // Rows of the table were saved or deleted (and committed).
    void RecordsChanged(const QString& Table);

    // Every statement the data module runs itself, with its parameters.
    void statementRun(const QString& sql, const QVariantMap& params);

private:
    struct ClosedRun {
        QString failure;       // what the work threw
        QString reopenFailure; // why the connection did not open again
    };

    bool runOnce(const QString& sql, const QVariantMap& params, const RowReader& eachRow);
    bool Backup();
    bool Restore();
    // Runs the work with the connection closed and a busy notice showing,
    // then opens the connection again whatever happened. Refused while another
    // statement still holds the connection.
    ClosedRun WithConnectionClosed(const QString& busyText, const std::function<void()>& work);
    bool HasOtherTransactions();
    // The connections to the database besides this one (on a server, those
    // the login may see: all of them for its administrator).
    int OtherAttachments();

    // After every opening: which file the connection has open.
    void NoteOpenFile();

    TimesheetReportValues m_reportValues;
    std::optional<FileIdentity> m_openFile; // an embedded file's, from its opening
    QString m_lastBackupFile;
    bool m_closedOnPurpose = false; // while a tool has the database, and as the program ends
    // Views of tags made before they gained a column, as SchemaComplete found them.
    QStringList m_staleTagViews;

    // Whether the file has every table and column of this release.
    bool SchemaComplete();
    // Throws EUpgradeRefused unless the login may change the database's tables.
    void requireRightToUpgrade();
    // Runs a statement and returns its rows, for the upgrade of the lengths.
    std::function<QList<QVariantList>(const QString&)> queryRows();
    // The table made by the statements, when it is missing.
    void addTable(const QString& table, const QStringList& statements);
    // The column (and its index) when it is missing.
    void addColumn(const InvoiceSchema::Column& column);
    bool tableExists(const QString& table);
    bool columnExists(const InvoiceSchema::Column& column);
    static bool hasInvoiceSchema(const SchemaCatalogue& have);
    // Whether the file holds timesheets or expenses, which an upgrade keeps a copy of.
    bool holdsWork();
    // Throws EDatabaseError, leaving the file as it was, when no copy can be kept.
    void keepCopyBeforeUpgrade();
};

// The program-wide data module, made by the main window after the options.
extern TdmData* dmData;
