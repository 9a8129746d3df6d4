#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder in a temporary directory, with a new database file in
// its database/ folder, made by the same code as an installation's.
class TestProgramFolder {
public:
    explicit TestProgramFolder(bool withDatabase = true);
    ~TestProgramFolder();

    QString path() const;         // with a trailing "/"
    QString databasePath() const; // database/quorvanedb.fdb inside it

private:
    QTemporaryDir m_dir;
};
