#pragma once

#include "support/ProgramFixture.h"

#include <QVariantList>

// A fresh program folder with `options` and `dmData` made on it, and a helper
// that puts projects in.
class TimerTestDatabase {
public:
    // A client with one project; returns the project's key.
    static QString addProject(const QString& client, const QString& project, const QVariant& rate,
                              const QVariant& status = QStringLiteral("IN PROGRESS"));
    // An active task category.
    static void addCategory(const QString& key, const QString& name);

private:
    ProgramFixture m_fixture;
};
