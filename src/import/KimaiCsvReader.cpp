/*
 * Lists the Kimai timesheet export's header names against the fields the shared CSV reader fills,
 * one name for each field. The flag is true for Date, From, To, Duration, Customer, Project and
 * Activity, and false for the other seven columns.
 */
#include "import/KimaiCsvReader.h"

// Builds a fresh list on each call, so columns() and any caller of the static layout() get the
// same entries in the same order.
QList<CsvColumn> KimaiCsvReader::layout() {
    // Wraps a single header name as a list because a column entry takes a list of names; each
    // Kimai column has exactly one.
    const auto names = [](const char* name) { return QStringList{QLatin1String(name)}; };
    return {
        {CsvField::Date, names("Date"), true},
        {CsvField::Start, names("From"), true},
        {CsvField::End, names("To"), true},
        {CsvField::Length, names("Duration"), true},
        {CsvField::Amount, names("Rate"), false},
        {CsvField::Rate, names("Hourly rate"), false},
        {CsvField::User, names("User"), false},
        {CsvField::Client, names("Customer"), true},
        {CsvField::Project, names("Project"), true},
        {CsvField::Category, names("Activity"), true},
        {CsvField::Notes, names("Description"), false},
        {CsvField::Billable, names("Billable"), false},
        {CsvField::Tags, names("Tags"), false},
        {CsvField::Currency, names("Currency"), false},
    };
}
