#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One piece of work as another tracker's file gives it, before it is matched
// to this program's clients and projects. Every reader fills the same fields;
// what a format does not have stays empty.
struct ImportRow {
    // The line the row begins on in the file.
    qint64 line = 0;
    // The source's own id where it has one that stays put; else empty and the
    // line stands for it (see sourceKey()).
    QString sourceId;

    QString client;
    QString project;
    // A task or activity; the importer makes it the category or a sub-project.
    QString category;
    QString notes;
    QString user;
    QStringList tags;

    // The day worked: always set.
    QDate date;
    // Moments with their clock (local time, or UTC where the file says so);
    // invalid where the file gives only a length.
    QDateTime start;
    QDateTime end;
    // The length worked, in seconds. Zero only for a running interval.
    qint64 seconds = 0;
    // Started and not stopped yet when the file was written: it has no end and no length.
    bool running = false;

    std::optional<bool> billable;
    // Per hour, in cents of currency.
    std::optional<qint64> rateCents;
    std::optional<qint64> amountCents;
    // As the file names it ("EUR", "Euro - EUR"); empty when it does not.
    QString currency;

    // What tells this row from every other row of the same file on a second import.
    QString sourceKey() const { return sourceId.isEmpty() ? QString::number(line) : sourceId; }
};
