#pragma once

#include "support/TestProgramFolder.h"

#include <QSqlDatabase>
#include <QVariantList>

// A fresh program folder with its database opened as the program's one connection.
class TimerTestDatabase {
public:
    TimerTestDatabase();
    ~TimerTestDatabase();

    static QSqlDatabase db();
    static void exec(const QString& sql, const QVariantList& values = {});
    // Every row of a SELECT, each as the list of its values.
    static QList<QVariantList> rows(const QString& sql);

    // A client with one project; returns the project's key.
    static QString addProject(const QString& client, const QString& project, const QVariant& rate,
                              const QVariant& status = QStringLiteral("IN PROGRESS"));

private:
    TestProgramFolder m_folder;
};
