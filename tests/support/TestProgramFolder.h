#pragma once

#include "dataset/DatabaseConnection.h"

#include <QString>
#include <QTemporaryDir>

// A fresh program folder in a temporary directory, with a new database made by
// the same code as an installation's: a file in its database/ folder, or, when
// the environment names a test server (QUORVANE_TEST_SERVER, a folder on it as
// "host:/path/", with the password in QUORVANE_TEST_SERVER_PASSWORD), a
// database of its own on that server, which the folder's quorvane.xml names.
class TestProgramFolder {
public:
    explicit TestProgramFolder(bool withDatabase = true);
    ~TestProgramFolder();

    QString path() const;         // with a trailing "/"
    QString databasePath() const; // database/quorvanedb.fdb inside it

    // The test server's folder from the environment; empty for none.
    static QString serverFolder();
    // The database the program opens: the file, or the one on the server.
    DatabaseConnection database() const { return m_database; }

private:
    QTemporaryDir m_dir;
    DatabaseConnection m_database;
    bool m_made = false;
};
