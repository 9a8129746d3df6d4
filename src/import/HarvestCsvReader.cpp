/*
 * Harvest's time report as a table of columns for CsvImportReader.
 */
#include "import/HarvestCsvReader.h"

// Date, hours, client and project are required. The person comes from first and last name, and the
// currency from its own column, since no name here takes text in parentheses.
QList<CsvColumn> HarvestCsvReader::layout() {
    const auto names = [](const char* name) { return QStringList{QLatin1String(name)}; };
    return {
        {CsvField::Date, names("Date"), true},
        {CsvField::Length, names("Hours"), true},
        {CsvField::Client, names("Client"), true},
        {CsvField::Project, names("Project"), true},
        {CsvField::Category, names("Task"), false},
        {CsvField::Notes, names("Notes"), false},
        {CsvField::Billable, names("Billable?"), false},
        {CsvField::FirstName, names("First Name"), false},
        {CsvField::LastName, names("Last Name"), false},
        {CsvField::Rate, names("Billable Rate"), false},
        {CsvField::Amount, names("Billable Amount"), false},
        {CsvField::Currency, names("Currency"), false},
    };
}
