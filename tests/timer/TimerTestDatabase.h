#pragma once

#include "support/ProgramFixture.h"

#include <QSqlDatabase>
#include <QVariantList>

// A fresh program folder with `options` and `dmData` made on it, and helpers
// that put projects in and read rows back.
class TimerTestDatabase {
public:
    static QSqlDatabase db();
    static void exec(const QString& sql, const QVariantList& values = {});
    // Every row of a SELECT, each as the list of its values.
    static QList<QVariantList> rows(const QString& sql);

    // A client with one project; returns the project's key.
    static QString addProject(const QString& client, const QString& project, const QVariant& rate,
                              const QVariant& status = QStringLiteral("IN PROGRESS"));

private:
    ProgramFixture m_fixture;
};
