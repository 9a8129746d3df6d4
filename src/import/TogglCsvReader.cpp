/*
 * Lists the Toggl Track detailed report's header names against the fields the shared CSV reader
 * fills, one name for each field. The flag is true only for Start date, Start time, Duration and
 * Project.
 */
#include "import/TogglCsvReader.h"

// Builds the list anew on each call, so columns() and callers of the static layout() see the same
// order.
QList<CsvColumn> TogglCsvReader::layout() {
    // Each Toggl column has one header name, wrapped as the list a column entry takes.
    const auto names = [](const char* name) { return QStringList{QLatin1String(name)}; };
    return {
        {CsvField::Date, names("Start date"), true},
        {CsvField::Start, names("Start time"), true},
        {CsvField::EndDate, names("End date"), false},
        {CsvField::End, names("End time"), false},
        {CsvField::Length, names("Duration"), true},
        {CsvField::User, names("User"), false},
        {CsvField::Client, names("Client"), false},
        {CsvField::Project, names("Project"), true},
        {CsvField::Category, names("Task"), false},
        {CsvField::Notes, names("Description"), false},
        {CsvField::Billable, names("Billable"), false},
        {CsvField::Tags, names("Tags"), false},
        {CsvField::Amount, names("Amount (*)"), false},
    };
}
