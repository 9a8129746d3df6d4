#pragma once

#include "platform/Duration.h"

#include <QDate>
#include <QString>
#include <QVariant>

// A billable timesheet or expense of a client that no invoice has billed yet.
struct BillableEntry {
    enum class Kind { Timesheet, Expense };
    Kind kind = Kind::Timesheet;
    QString key;
    QVariant stamp; // the row's update stamp as read: an invoice bills it only so
    QDate date;
    QString projectKey;
    QString projectName;
    QString categoryKey;
    QString categoryName; // a timesheet's task category, an expense's category
    Duration worked;      // timesheets
    double rate = 0.0;    // timesheets
    double amount = 0.0;  // expenses; timesheets: as recorded
    QString text;         // a timesheet's notes, an expense's item
};

// A chosen entry on an invoice's lines, and the cents it adds to them: a row
// of the invoice's time record.
struct BilledEntry {
    BillableEntry entry;
    qint64 cents = 0;
    Duration length;     // the time it bills: its own, or rounded up; none for an expense
    qsizetype line = -1; // its line on the invoice, from 0
    QString description; // as the time record prints it
};
