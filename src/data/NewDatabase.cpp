/*
 * Creates a database in three steps: the engine makes an empty one with a fixed page size and
 * character set, a direct attach sets its header, and a temporary Qt connection runs the base
 * tables' statements and then LaterSchema's. When the tables fail, create tries to remove what was
 * made. make turns a file's path into an absolute one and makes its folder before calling create.
 * drop deletes a file directly, or has the server drop the database.
 */
#include "data/NewDatabase.h"

#include "data/LaterSchema.h"
#include "dataset/DatabaseConnection.h"
#include "dataset/DirectAttach.h"
#include "dataset/FirebirdErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <ibase.h>

namespace {

// The four base tables, then their indexes, which must follow the tables they name; all of it runs
// before anything from LaterSchema.
const char* const BaseTables[] = {
    "CREATE TABLE CLIENT (\n"
    "  CL_PK VARCHAR(40) NOT NULL,\n"
    "  CL_NAME VARCHAR(100),\n"
    "  CL_CONTACT VARCHAR(100),\n"
    "  CL_EMAIL VARCHAR(100),\n"
    "  CL_DEFAULTRATE DOUBLE PRECISION,\n"
    "  CL_ADDRESSLINE1 VARCHAR(100),\n"
    "  CL_ADDRESSLINE2 VARCHAR(100),\n"
    "  CL_SUBURB VARCHAR(60),\n"
    "  CL_STATE VARCHAR(40),\n"
    "  CL_POSTCODE VARCHAR(20),\n"
    "  CL_PHONE VARCHAR(40),\n"
    "  CL_FAX VARCHAR(40),\n"
    "  CL_MOBILE VARCHAR(40),\n"
    "  CL_NOTES BLOB SUB_TYPE 1,\n"
    "  CL_CREATEDATE TIMESTAMP,\n"
    "  CL_UPDATEDATE TIMESTAMP,\n"
    "  CONSTRAINT PK_CLIENT PRIMARY KEY (CL_PK)\n"
    ")",
    "CREATE TABLE PROJECT (\n"
    "  PR_PK VARCHAR(40) NOT NULL,\n"
    "  PR_CL VARCHAR(40),\n"
    "  PR_PR VARCHAR(40),\n"
    "  PR_NAME VARCHAR(100),\n"
    "  PR_CODE VARCHAR(40),\n"
    "  PR_CATEGORY VARCHAR(60),\n"
    "  PR_DESCRIPTION BLOB SUB_TYPE 1,\n"
    "  PR_RATE DOUBLE PRECISION,\n"
    "  PR_STARTDATE DATE,\n"
    "  PR_ENDDATE DATE,\n"
    "  PR_STATUS VARCHAR(40),\n"
    "  PR_PCTCOMPLETE DOUBLE PRECISION,\n"
    "  PR_NOTES BLOB SUB_TYPE 1,\n"
    "  PR_CREATEDATE TIMESTAMP,\n"
    "  PR_UPDATEDATE TIMESTAMP,\n"
    "  CONSTRAINT PK_PROJECT PRIMARY KEY (PR_PK)\n"
    ")",
    // Durations are timestamps counted from 30 December 1899, so that a run of
    // 24 hours or more keeps its whole days.
    "CREATE TABLE TIMESHEET (\n"
    "  TS_PK VARCHAR(40) NOT NULL,\n"
    "  TS_CL VARCHAR(40),\n"
    "  TS_PR VARCHAR(40),\n"
    "  TS_CA VARCHAR(40),\n"
    "  TS_STARTDATE TIMESTAMP,\n"
    "  TS_STARTTIME TIME,\n"
    "  TS_ENDDATE TIMESTAMP,\n"
    "  TS_ENDTIME TIME,\n"
    "  TS_DURATION TIMESTAMP,\n"
    "  TS_PAUSE TIMESTAMP,\n"
    "  TS_RATE DOUBLE PRECISION,\n"
    "  TS_BILLABLE INTEGER,\n"
    "  TS_AMOUNT DOUBLE PRECISION,\n"
    "  TS_NOTES BLOB SUB_TYPE 1,\n"
    "  TS_USER VARCHAR(20),\n"
    "  TS_CREATEDATE TIMESTAMP,\n"
    "  TS_UPDATEDATE TIMESTAMP,\n"
    "  CONSTRAINT PK_TIMESHEET PRIMARY KEY (TS_PK)\n"
    ")",
    "CREATE TABLE CATEGORIES (\n"
    "  CA_PK VARCHAR(40) NOT NULL,\n"
    "  CA_NAME VARCHAR(60),\n"
    "  CA_ACTIVE CHAR(1),\n"
    "  CA_DESCRIPTION BLOB SUB_TYPE 1,\n"
    "  CA_CREATEDATE TIMESTAMP,\n"
    "  CA_UPDATEDATE TIMESTAMP,\n"
    "  CONSTRAINT PK_CATEGORIES PRIMARY KEY (CA_PK)\n"
    ")",
    // The lists join and filter on these columns; years of rows stay fast.
    "CREATE INDEX IX_TIMESHEET_PR ON TIMESHEET (TS_PR)",
    "CREATE INDEX IX_TIMESHEET_CL ON TIMESHEET (TS_CL)",
    "CREATE INDEX IX_TIMESHEET_CA ON TIMESHEET (TS_CA)",
    "CREATE INDEX IX_TIMESHEET_START ON TIMESHEET (TS_STARTDATE)",
    // The engine walks an index one way only: newest first needs its own.
    "CREATE DESCENDING INDEX IX_TIMESHEET_START_DESC ON TIMESHEET (TS_STARTDATE)",
    "CREATE INDEX IX_PROJECT_CL ON PROJECT (PR_CL)",
};

// Set in the new file's header. The embedded engine's page cache lives in the
// program's own memory: a small one keeps a desktop program lean and costs a
// single user no speed; a server keeps one cache for every user, its own size
// suits it.
bool setHeader(const DatabaseConnection& database, NewDatabase::Writes writes, QString& error) {
    // 512 pages of the 8192 bytes set in createEmpty give about 4 MB of cache.
    constexpr int PageBuffers = 512;
    QByteArray parameters;
    if (!database.onServer()) {
        // The count goes as a four-byte value, lowest byte first: 512 is 0x200, so the bytes are
        // 00 02 00 00.
        parameters.append(char(isc_dpb_set_page_buffers)).append(char(4));
        for (int shift = 0; shift < 32; shift += 8)
            parameters.append(char((PageBuffers >> shift) & 0xFF));
    }
    // A value of 0 turns forced writes off; Forced adds nothing and leaves the engine's setting as
    // it is.
    if (writes == NewDatabase::Writes::Unforced)
        parameters.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    // A server database with forced writes has nothing to set, so it is not attached again.
    if (parameters.isEmpty())
        return true;
    isc_db_handle db = AttachDirectly(database, parameters, error);
    if (!db)
        return false;
    ISC_STATUS_ARRAY status;
    // Attaching with the parameters writes them into the header; the detach's own status is not
    // looked at.
    isc_detach_database(status, &db);
    return true;
}

// Doubles each single quote, so a value such as O'Brien becomes O''Brien and stays one literal
// inside the CREATE DATABASE text.
QString quoted(QString text) {
    return text.replace(QLatin1Char('\''), QLatin1String("''"));
}

bool createEmpty(const DatabaseConnection& database, NewDatabase::Writes writes, QString& error) {
    const QByteArray sql =
        QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' "
                       "PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
            .arg(quoted(database.location), quoted(database.user), quoted(database.password))
            .toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With null handles and dialect 3, the statement creates the database and leaves db attached
    // to it, so db is detached before the header is set.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
        error = FirebirdErrorText(status);
        return false;
    }
    isc_detach_database(status, &db);
    return setHeader(database, writes, error);
}

bool createTables(const DatabaseConnection& database, QString& error) {
    // A fresh name on each call keeps this connection apart from any other the program holds.
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        // The inner scope ends db before removeDatabase, which Qt needs with no QSqlDatabase of
        // that name still alive.
        QSqlDatabase db = database.addTo(name);
        if (!db.open()) {
            error = db.lastError().text();
            ok = false;
        }
        QStringList statements;
        for (const char* statement : BaseTables)
            statements << QString::fromLatin1(statement);
        // Base tables run first, then the later additions, stopping at the first statement that
        // fails. When the open failed, ok is already false and nothing runs.
        for (const QString& statement : statements + LaterSchema::Statements()) {
            if (!ok)
                break;
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                error = query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

namespace NewDatabase {

bool create(const DatabaseConnection& database, QString& error, Writes writes) {
    // Only a file can be checked here; for a server database that exists, the engine's create
    // fails instead.
    if (!database.onServer() && QFileInfo::exists(database.location)) {
        error = QStringLiteral("The file %1 exists already.").arg(database.location);
        return false;
    }
    if (!createEmpty(database, writes, error))
        return false;
    if (createTables(database, error))
        return true;
    // The removal's own error is dropped, so error keeps the reason the tables failed.
    QString ignored;
    drop(database, ignored);
    return false;
}

bool drop(const DatabaseConnection& database, QString& error) {
    if (!database.onServer())
        return QFile::remove(database.location);
    isc_db_handle db = AttachDirectly(database, QByteArray(), error);
    if (!db)
        return false;
    ISC_STATUS_ARRAY status;
    // Dropping also ends the attachment. On failure the handle is still attached, so it is
    // detached.
    if (!isc_drop_database(status, &db))
        return true;
    error = FirebirdErrorText(status);
    isc_detach_database(status, &db);
    return false;
}

bool make(const DatabaseConnection& database, QString& error) {
    if (database.onServer())
        return create(database, error);
    const QFileInfo file(database.location);
    // A relative location such as data/new.fdb is made absolute under the current directory.
    // Folders are made only for a file that does not exist; an existing one goes on to create,
    // which refuses it.
    if (file.isDir()) {
        error = QStringLiteral("it is a folder.");
        return false;
    }
    if (!file.exists() && !QDir().mkpath(file.absolutePath())) {
        error = QStringLiteral("the folder %1 cannot be made.")
                    .arg(QDir::toNativeSeparators(file.absolutePath()));
        return false;
    }
    DatabaseConnection absolute = database;
    absolute.location = file.absoluteFilePath();
    return create(absolute, error);
}

} // namespace NewDatabase
