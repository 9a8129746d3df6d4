#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// A second attachment to the test's database, standing for another person
// working on the same data at the same time: the embedded engine allows several
// attachments to one file from one process, a server any number.
class OtherPerson {
public:
    static const QString ConnectionName;

    // Opens the database `like` is open on, with the same login.
    explicit OtherPerson(const QSqlDatabase& like);
    ~OtherPerson();
    OtherPerson(const OtherPerson&) = delete;
    OtherPerson& operator=(const OtherPerson&) = delete;

    QSqlDatabase db() const;
    // Runs and commits at once, or fails the test with the engine's message.
    void exec(const QString& sql, const QVariantList& values = {}) const;
};
