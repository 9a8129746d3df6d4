/*
 * Clockify's detailed report as a table of columns for CsvImportReader: the field each column
 * fills, the header names it may have and whether the file needs it.
 */
#include "import/ClockifyCsvReader.h"

// Start date, start time, duration and project are required; any other column may be absent. Where
// a field lists two names, the first one the header has wins. The "(*)" names take up the currency
// in parentheses as the header currency.
QList<CsvColumn> ClockifyCsvReader::layout() {
    const auto names = [](const char* name) { return QStringList{QLatin1String(name)}; };
    return {
        {CsvField::Date, names("Start Date"), true},
        {CsvField::Start, names("Start Time"), true},
        {CsvField::EndDate, names("End Date"), false},
        {CsvField::End, names("End Time"), false},
        // h:mm:ss holds the seconds; the decimal hours are rounded to two places.
        {CsvField::Length,
         {QStringLiteral("Duration (h)"), QStringLiteral("Duration (decimal)")},
         true},
        {CsvField::User, names("User"), false},
        {CsvField::Client, names("Client"), false},
        {CsvField::Project, names("Project"), true},
        {CsvField::Category, names("Task"), false},
        {CsvField::Notes, names("Description"), false},
        {CsvField::Billable, names("Billable"), false},
        {CsvField::Tags, names("Tags"), false},
        {CsvField::Rate, names("Billable Rate (*)"), false},
        {CsvField::Amount,
         {QStringLiteral("Billable Amount (*)"), QStringLiteral("Amount (*)")},
         false},
    };
}
