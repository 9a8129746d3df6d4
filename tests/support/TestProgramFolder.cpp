#include "support/TestProgramFolder.h"

#include "data/NewDatabase.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseConnection.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QTest>

TestProgramFolder::TestProgramFolder(bool withDatabase) {
    QDir().mkpath(path() + QStringLiteral("database"));
    SetProgramFolder(path());
    if (withDatabase) {
        QString error;
        if (!NewDatabase::create(DatabaseConnection::embedded(databasePath()), error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    }
}

TestProgramFolder::~TestProgramFolder() {
    SetProgramFolder(QString());
}

QString TestProgramFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

QString TestProgramFolder::databasePath() const {
    return ConnectionSettings::databasePath(path() + QStringLiteral("database"));
}
