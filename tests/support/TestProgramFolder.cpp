#include "support/TestProgramFolder.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"
#include "data/NewDatabase.h"
#include "dataset/ConnectionSettings.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>

namespace {

// The options file names the server's database, as the options dialog writes it.
void nameServerDatabase(const DatabaseConnection& database) {
    TProgramOptions stored;
    stored.DatabaseServer = database.location;
    stored.DatabaseUser = database.user;
    stored.Save();
}

// A file made once for every program folder of the test: making one takes a
// second or more of writes forced to the disk, copying it a few milliseconds.
// The copy does not force its writes either: a test process that is killed
// leaves its writes to the system all the same.
bool copyOfNewDatabase(const DatabaseConnection& database, QString& error) {
    static QTemporaryDir folder;
    static const QString made = folder.filePath(QStringLiteral("new.fdb"));
    if (!QFileInfo::exists(made)) {
        DatabaseConnection first = database;
        first.location = made;
        if (!NewDatabase::create(first, error, NewDatabase::Writes::Unforced))
            return false;
    }
    if (!QFile::copy(made, database.location)) {
        error = QStringLiteral("The new database could not be copied to ") + database.location;
        return false;
    }
    return true;
}

} // namespace

TestProgramFolder::TestProgramFolder(bool withDatabase) {
    QDir().mkpath(path() + QStringLiteral("database"));
    SetProgramFolder(path());
    m_database = DatabaseConnection::embedded(databasePath());
    if (const QString server = serverFolder(); !server.isEmpty()) {
        m_database.location =
            server + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
        m_database.user =
            qEnvironmentVariable("QUORVANE_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
        m_database.password = qEnvironmentVariable("QUORVANE_TEST_SERVER_PASSWORD");
        SetServerPassword(m_database.password);
        nameServerDatabase(m_database);
    }
    if (withDatabase) {
        QString error;
        // On a server each folder makes its own, its writes not forced either.
        m_made = m_database.onServer()
                     ? NewDatabase::create(m_database, error, NewDatabase::Writes::Unforced)
                     : copyOfNewDatabase(m_database, error);
        if (!m_made)
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    }
}

TestProgramFolder::~TestProgramFolder() {
    // A server's database outlives the folder unless dropped.
    if (m_made && m_database.onServer()) {
        QString error;
        if (!NewDatabase::drop(m_database, error))
            qWarning("The test database %s stays on the server: %s",
                     qPrintable(m_database.location), qPrintable(error));
    }
    SetProgramFolder(QString());
}

QString TestProgramFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

QString TestProgramFolder::databasePath() const {
    return ConnectionSettings::databasePath(path() + QStringLiteral("database"));
}

QString TestProgramFolder::serverFolder() {
    return qEnvironmentVariable("QUORVANE_TEST_SERVER");
}
