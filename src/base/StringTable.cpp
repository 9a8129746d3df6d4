/*
 * Keeps the program's numbered texts in one fixed table and fills their "%s" placeholders. LoadStr
 * looks a number up in the table that table() builds, FormatText splices values into any pattern
 * from left to right, and FormatStr chains the two, so a message number and its values give the
 * finished text. The table is built once and never changes afterwards, so every caller reads the
 * same shared texts.
 */
#include "base/StringTable.h"

#include <QHash>

namespace {

// Returns the one table, built on the first call; C++ initialises a function-local static only
// once, even when several threads make that first call together.
const QHash<int, QString>& table() {
    // The numbers are not contiguous, and any number not listed here reads as empty through
    // LoadStr. Line breaks inside texts are written as \r\n. Some entries hold whole CREATE TABLE
    // statements in Firebird's dialect (BLOB SUB_TYPE) rather than messages; they contain no "%s",
    // so FormatText passes them through unchanged.
    static const QHash<int, QString> texts = {
        {3, QStringLiteral("Quorvane Time Tracker %s")},
        {4, QStringLiteral("Do you wish to quit the program?")},
        {5, QStringLiteral("The project timer is still active. Please stop\r\n"
                           "the timer before quitting the program.")},
        {7, QStringLiteral("The selected record and other associated records\r\n"
                           "will be deleted. Do you wish to proceed?")},
        {8, QStringLiteral("The project timer is currently active. The delete\r\n"
                           "operation cannot continue. Please make sure the timer\r\n"
                           "is off before deleting any record.")},
        {9, QStringLiteral("Total Duration: %s")},
        {10, QStringLiteral("Changes were made to this record. Do you\r\n"
                            "wish to cancel the changes?")},
        {11, QStringLiteral("Quorvane is closing its data files.")},
        {13, QStringLiteral("This operation will overwrite any existing data that was added "
                            "after\r\nthe backup date of %s. Do you wish to continue?")},
        {14, QStringLiteral("A client on its own cannot be selected for a timesheet.\r\n"
                            "Please select the appropriate project for the client.")},
        {16, QStringLiteral("The record cannot be saved as errors exist.")},
        {17, QStringLiteral("At least one search criterion must be specified.")},
        {18, QStringLiteral("The selected record(s) were successfully deleted.")},
        {19, QStringLiteral("Quorvane program options saved.")},
        {20, QStringLiteral("The file %s was not found.")},
        {21, QStringLiteral(
                 "The project timer is still active. Please stop it before closing this form.")},
        {22,
         QStringLiteral("*** The project timer was automatically stopped by Quorvane at %s ***")},
        {23, QStringLiteral("The client to which this project is linked to has changed. Do you "
                            "wish to continue with the change?")},
        {24, QStringLiteral("The selected category is used by at least one timesheet record. "
                            "Deleting this category\r\nmay cause undesirable and erroneous "
                            "results. Do you still want to continue?")},
        {29, QStringLiteral("Unable to start the task timer because there is no task category\r\n"
                            "specified. Please select one from the drop down list.")},
        {48, QStringLiteral("CREATE TABLE EXPENSES\r\n"
                            "(\r\n"
                            "  EX_PK VARCHAR(40) NOT NULL,\r\n"
                            "  EX_DATE DATE,\r\n"
                            "  EX_ITEM VARCHAR(50),\r\n"
                            "  EX_AMOUNT DOUBLE PRECISION,\r\n"
                            "  EX_CATEGORY VARCHAR(20),\r\n"
                            "  EX_TYPE VARCHAR(20),\r\n"
                            "  EX_PAYTYPE VARCHAR(20),\r\n"
                            "  EX_PAYNUMBER VARCHAR(20),\r\n"
                            "  EX_BILLABLE CHAR(1),\r\n"
                            "  EX_PAYTO VARCHAR(50),\r\n"
                            "  EX_NOTES BLOB SUB_TYPE 1,\r\n"
                            "  EX_PR VARCHAR(40),\r\n"
                            "  EX_CL VARCHAR(40),\r\n"
                            "  EX_USER VARCHAR(20),\r\n"
                            "  EX_RECEIPTNUMBER VARCHAR(50),\r\n"
                            "  EX_TAXPAID DOUBLE PRECISION,\r\n"
                            "  EX_TAXTYPE VARCHAR(20),\r\n"
                            "  EX_CREATEDATE TIMESTAMP,\r\n"
                            "  EX_UPDATEDATE TIMESTAMP,\r\n"
                            "  EX_PAYDATE DATE,\r\n"
                            "  CONSTRAINT PK_EXPENSES PRIMARY KEY (EX_PK)\r\n"
                            ");\r\n")},
        {49, QStringLiteral("CREATE TABLE TODOLIST(\r\n"
                            "  TO_PK VARCHAR(40) NOT NULL,\r\n"
                            "  TO_TASKNAME VARCHAR(50),\r\n"
                            "  TO_DUEDATE DATE,\r\n"
                            "  TO_DUETIME TIME,\r\n"
                            "  TO_PRIORITY VARCHAR(20),\r\n"
                            "  TO_RECURRENCE VARCHAR(20),\r\n"
                            "  TO_DESCRIPTION BLOB SUB_TYPE 1,\r\n"
                            "  TO_STATUS VARCHAR(20),\r\n"
                            "  TO_CATEGORY VARCHAR(20),\r\n"
                            "  TO_COMPLETED CHAR(1),\r\n"
                            "  TO_CREATEDATE TIMESTAMP,\r\n"
                            "  TO_UPDATEDATE TIMESTAMP,\r\n"
                            "  TO_USER VARCHAR(20),\r\n"
                            "  CONSTRAINT PK_TODOLIST PRIMARY KEY (TO_PK)\r\n"
                            ");\r\n")},
        {50, QStringLiteral("CREATE TABLE FILESTORAGE(\r\n"
                            "  FS_PK VARCHAR(40) NOT NULL,\r\n"
                            "  FS_CL VARCHAR(40),\r\n"
                            "  FS_PR VARCHAR(40),\r\n"
                            "  FS_TITLE VARCHAR(50),\r\n"
                            "  FS_CATEGORY VARCHAR(50),\r\n"
                            "  FS_DESCRIPTION BLOB SUB_TYPE 1,\r\n"
                            "  FS_FILENAME BLOB SUB_TYPE 0,\r\n"
                            "  FS_FILE BLOB SUB_TYPE 0,\r\n"
                            "  FS_CREATEDATE TIMESTAMP,\r\n"
                            "  FS_UPDATEDATE TIMESTAMP,\r\n"
                            "  FS_USER VARCHAR(10),\r\n"
                            "  CONSTRAINT PK_FILESTORAGE PRIMARY KEY (FS_PK)\r\n"
                            ");\r\n")},
    };
    return texts;
}

} // namespace

QString LoadStr(int id) {
    // QHash::value gives a default-constructed, empty QString for an absent key, so a caller
    // cannot tell an unknown number from an empty text.
    return table().value(id);
}

// Walks the pattern once and uses one "%s" per value. With "Total Duration: %s" and {"01:30"}, the
// marker is found at index 16, the result becomes "Total Duration: 01:30", and from moves to 18,
// past the marker.
QString FormatText(const QString& pattern, const QStringList& values) {
    QString result;
    qsizetype from = 0;
    // The break drops any values beyond the last marker. With fewer values than markers, the
    // remaining "%s" stay in the tail as literal text.
    for (const QString& value : values) {
        const qsizetype at = pattern.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        // Each value is inserted as it is and is never searched again, so a value that itself
        // contains "%s" is not replaced by the next value.
        result += QStringView(pattern).mid(from, at - from) + value;
        // 2 is the length of "%s", so the next search starts just after the marker.
        from = at + 2;
    }
    // Appends the rest of the pattern after the last marker used; with no values, the pattern
    // comes back whole.
    return result + QStringView(pattern).mid(from);
}

QString FormatStr(int id, const QStringList& values) {
    // An unknown number gives an empty pattern, so the result is empty whatever the values are.
    return FormatText(LoadStr(id), values);
}
