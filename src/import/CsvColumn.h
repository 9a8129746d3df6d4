#pragma once

#include <QStringList>

// What a CSV column holds, as a row needs it.
enum class CsvField {
    Date,
    // A time of day on the row's date, or a date with its time.
    Start,
    EndDate,
    // A time of day on the end date (else the row's date), or a date with its time.
    End,
    // h:mm, h:mm:ss or hours with decimals.
    Length,
    Client,
    Project,
    Category,
    Notes,
    Billable,
    Rate,
    Amount,
    Currency,
    Tags,
    User,
    FirstName,
    LastName,
};
constexpr int CsvFieldCount = int(CsvField::LastName) + 1;

// Where a format keeps a field: the first of names the header has ("(*)" for
// a currency in parentheses). A required column missing makes the file another format's.
struct CsvColumn {
    CsvField field;
    QStringList names;
    bool required = false;
};
