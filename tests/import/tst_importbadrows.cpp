#include "ImportFixture.h"

#include "import/CsvTokenizer.h"

#include <QLocale>

namespace {

const QByteArray togglHeader = "User,Email,Client,Project,Task,Description,Billable,Start date,"
                               "Start time,End date,End time,Duration,Tags,Amount (USD)\n";

// Each row passed in must end in its own newline, since only the header's is added; the same holds
// for harvest() and kimai().
QByteArray toggl(const char* rows) {
    return togglHeader + QByteArray(rows);
}

// Harvest's header has eight columns, the count the short-row case below is measured against.
const QByteArray harvestHeader = "Date,Client,Project,Task,Notes,Hours,First Name,Last Name\n";

QByteArray harvest(const char* rows) {
    return harvestHeader + QByteArray(rows);
}

// In Kimai's header, the Rate column holds the amount and Hourly rate holds the rate, as the
// negative cases below show.
const QByteArray kimaiHeader = "Date,From,To,Duration,Rate,User,Customer,Project,Activity,"
                               "Description,Exported,Tags,Hourly rate\n";

QByteArray kimai(const char* rows) {
    return kimaiHeader + QByteArray(rows);
}

// A good row of each, to show a bad row stops only itself.
const char* const togglGood = "Ana,a@example.com,Acme,Web,,Call,Yes,2026-11-03,08:00:00,2026-11-03,"
                              "09:00:00,01:00:00,,100.00\n";

} // namespace

// What cannot be read is said in words: a bad row with its line, the rest
// still read; a file that is not what it should be refused whole.
class TestImportBadRows : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and makes the C locale the default, so any QLocale built without
    // arguments reads numbers and dates the same on every machine.
    void init() { QLocale::setDefault(QLocale::c()); }

    // The rows column counts the rows kept despite the bad ones; failure is empty unless the file
    // as a whole is refused.
    void reported_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("bad");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("failure");
        // A null string: reported expects result.read to be true exactly when the failure is
        // empty.
        const QString noFailure;
        const QString toggl_ = QStringLiteral("toggl"), harvest_ = QStringLiteral("harvest"),
                      kimai_ = QStringLiteral("kimai"), timew = QStringLiteral("timewarrior");

        // Bad rows among good ones.
        QTest::newRow("30 February")
            << toggl_
            << toggl(togglGood)
                   .append("Ana,a@example.com,Acme,Web,,Call,Yes,2026-02-30,08:00:00,2026-02-30,"
                           "09:00:00,01:00:00,,100.00\n")
                   .append(togglGood)
            << QStringList{QStringLiteral(
                   "3: The date \u201C2026-02-30\u201D is not a day of the calendar.")}
            << 2 << noFailure;
        // Start date and time are there, but end date, end time and duration are all empty, so
        // nothing gives a length.
        QTest::newRow("no length")
            << toggl_ << toggl("Ana,a@example.com,Acme,Web,,Call,Yes,2026-11-03,08:00:00,,,,,\n")
            << QStringList{QStringLiteral("2: The row has no length of time.")} << 0 << noFailure;
        // The Date field is the one left empty; hours and names are present.
        QTest::newRow("no date") << harvest_ << harvest(",Acme,Web,Design,,1.5,Ana,Lima\n")
                                 << QStringList{QStringLiteral("2: The row has no date.")} << 0
                                 << noFailure;
        // The one-hour Duration does not save the row: an end at 09:00 on the start's day is
        // before the 10:00 start.
        QTest::newRow("end before start")
            << toggl_
            << toggl("Ana,a@example.com,Acme,Web,,Call,Yes,2026-11-03,10:00:00,2026-11-03,"
                     "09:00:00,01:00:00,,\n")
            << QStringList{QStringLiteral("2: The row ends before it starts.")} << 0 << noFailure;
        // With times and no end date, an end before the start could mean past midnight. But 10:00
        // to 09:00 the next day would be 23 hours, not the 1:00 given, so the row is refused.
        QTest::newRow("times alone, end before start, the length not past midnight")
            << kimai_ << kimai("2026-11-03,10:00,09:00,1:00,,ana,Acme,Web,Design,,No,,\n")
            << QStringList{QStringLiteral("2: The row ends before it starts.")} << 0 << noFailure;
        // Harvest hours are given as a plain number, and 99999 is far past the 10000-hour cap.
        QTest::newRow("99,999 hours")
            << harvest_ << harvest("2026-11-03,Acme,Web,Design,,99999,Ana,Lima\n")
            << QStringList{QStringLiteral("2: The length of 99999 hours is more than 10000 hours.")}
            << 0 << noFailure;
        // 10000:00:01 is one second over the cap, yet the message rounds down to 10000 hours. The
        // second row, of exactly 10000 hours, is kept, so the cap itself is allowed.
        QTest::newRow("10,000 hours and a second")
            << harvest_
            << harvest("2026-11-03,Acme,Web,Design,,10000:00:01,Ana,Lima\n"
                       "2026-11-03,Acme,Web,Design,,10000,Ana,Lima\n")
            << QStringList{QStringLiteral("2: The length of 10000 hours is more than 10000 hours.")}
            << 1 << noFailure;
        // The -75.00 in Kimai's Rate column is reported as the amount; the rate, in Hourly rate,
        // is a valid 75.
        QTest::newRow("negative amount")
            << kimai_ << kimai("2026-11-03,08:00,09:00,1:00,-75.00,ana,Acme,Web,Design,,No,,75\n")
            << QStringList{QStringLiteral("2: The amount is negative.")} << 0 << noFailure;
        // Here the amount is valid, and the -75 in Hourly rate is the rate refused.
        QTest::newRow("negative rate")
            << kimai_ << kimai("2026-11-03,08:00,09:00,1:00,75.00,ana,Acme,Web,Design,,No,,-75\n")
            << QStringList{QStringLiteral("2: The rate is negative.")} << 0 << noFailure;
        // A word where the amount goes is quoted back in the message.
        QTest::newRow("an amount in words")
            << kimai_ << kimai("2026-11-03,08:00,09:00,1:00,lots,ana,Acme,Web,Design,,No,,75\n")
            << QStringList{QStringLiteral("2: The amount \u201Clots\u201D is not a number.")} << 0
            << noFailure;
        // Billable takes yes or no; any other word is quoted back.
        QTest::newRow("billable neither yes nor no")
            << toggl_
            << toggl("Ana,a@example.com,Acme,Web,,Call,maybe,2026-11-03,08:00:00,2026-11-03,"
                     "09:00:00,01:00:00,,\n")
            << QStringList{QStringLiteral("2: \u201Cmaybe\u201D is neither yes nor no.")} << 0
            << noFailure;
        QTest::newRow("a field short, on the row after a quoted line break")
            << harvest_
            << harvest("2026-11-03,Acme,Web,Design,\"two\nlines\",1,Ana,Lima\n"
                       "2026-11-04,Acme,Web,Design,1,Ana,Lima\n")
            << QStringList{QStringLiteral("4: The row has 7 fields where the header has 8.")} << 1
            << noFailure;

        // Files refused whole.
        QTest::newRow("empty file")
            << toggl_ << QByteArray() << QStringList() << 0 << QStringLiteral("The file is empty.");
        // A space and a CRLF count as blank too, so the file is treated as empty.
        QTest::newRow("blank lines only") << harvest_ << QByteArray("\n \r\n") << QStringList() << 0
                                          << QStringLiteral("The file is empty.");
        // End date is absent as well, but the message names Duration alone.
        QTest::newRow("a required column missing")
            << toggl_ << QByteArray("User,Project,Start date,Start time,End time\n")
            << QStringList() << 0
            << QStringLiteral(
                   "This is not a Toggl Track file: it has no column \u201CDuration\u201D.");
        // A JSON file given to the Toggl reader fails on its columns, with Start date the one
        // named.
        QTest::newRow("Timewarrior's export given as Toggl's")
            << toggl_ << sample(QStringLiteral("timew.json")) << QStringList() << 0
            << QStringLiteral(
                   "This is not a Toggl Track file: it has no column \u201CStart date\u201D.");
        QTest::newRow("Harvest's file given as Kimai's")
            << kimai_ << sample(QStringLiteral("harvest.csv")) << QStringList() << 0
            << QStringLiteral("This is not a Kimai file: it has no column \u201CFrom\u201D.");
        QTest::newRow("Toggl's file given as Timewarrior's")
            << timew << sample(QStringLiteral("toggl.csv")) << QStringList() << 0
            << QStringLiteral(
                   "This is not a Timewarrior export: it does not begin with \u201C[\u201D.");
        QTest::newRow("a line of 10 MB")
            << toggl_ << togglHeader + QByteArray(10 * 1000 * 1000, 'x') + "\n" + togglGood
            << QStringList() << 0
            << QStringLiteral("Line 2 is longer than 1 MiB; this is not a file of time entries.");
        QTest::newRow("a quote left open")
            << toggl_ << toggl(togglGood).append("Ana,\"a@example.com,Acme\n").append(togglGood)
            << QStringList() << 1 << QStringLiteral("The quote opened on line 3 is never closed.");

        // Timewarrior's own ways to go wrong.
        QTest::newRow("interval: not a moment")
            << timew
            << QByteArray("[\n{\"start\":\"2026-11-03T08:15\",\"end\":\"20261103T091500Z\"},\n"
                          "{\"start\":\"20261103T101500Z\",\"end\":\"20261103T111500Z\"}\n]\n")
            << QStringList{QStringLiteral("2: The interval's start \u201C2026-11-03T08:15\u201D is "
                                          "not a moment like 20261103T081500Z.")}
            << 1 << noFailure;
        QTest::newRow("interval: end before start")
            << timew
            << QByteArray("[{\"start\":\"20261103T101500Z\",\"end\":\"20261103T091500Z\"}]")
            << QStringList{QStringLiteral("1: The row ends before it starts.")} << 0 << noFailure;
        // A day the calendar lacks gets the same message as a start in the wrong form.
        QTest::newRow("interval: 30 February")
            << timew
            << QByteArray("[{\"start\":\"20260230T101500Z\",\"end\":\"20260230T111500Z\"}]")
            << QStringList{QStringLiteral("1: The interval's start \u201C20260230T101500Z\u201D is "
                                          "not a moment like 20261103T081500Z.")}
            << 0 << noFailure;
        QTest::newRow("interval: braces in its text, and bad JSON")
            << timew
            << QByteArray("[{\"start\":\"20261103T081500Z\",\"end\":\"20261103T091500Z\","
                          "\"annotation\":\"a } and a \\\" { \"},\n{\"start\":}]")
            << QStringList{QStringLiteral(
                   "2: The interval is not a JSON object: object is missing after a comma.")}
            << 1 << noFailure;
        // The only interval never closes, so nothing is kept and the line where it began is named.
        QTest::newRow("export cut inside an interval")
            << timew << QByteArray("[\n{\"start\":\"20261103T081500Z\",\n") << QStringList() << 0
            << QStringLiteral("The export ends inside the interval that begins on line 2.");
        // The interval is complete and kept, but the export still fails for want of its closing
        // bracket.
        QTest::newRow("export without its end")
            << timew
            << QByteArray("[\n{\"start\":\"20261103T081500Z\",\"end\":\"20261103T091500Z\"}\n")
            << QStringList() << 1
            << QStringLiteral("The export ends before its closing \u201C]\u201D.");
        // Anything after the closing bracket refuses the file; the empty export before it adds no
        // rows.
        QTest::newRow("text after the export")
            << timew << QByteArray("[]\nmore") << QStringList() << 0
            << QStringLiteral("Line 2 has text after the end of the export.");
        QTest::newRow("empty export") << timew << QByteArray(" \n") << QStringList() << 0
                                      << QStringLiteral("The file is empty.");

        // A calendar's.
        const QString ical = QStringLiteral("ical");
        const auto calendar = [](const QByteArray& events) {
            return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
        };
        QTest::newRow("event: ends before it starts, no start, not a time")
            << ical
            << calendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20261103T100000Z\r\n"
                        "DTEND:20261103T090000Z\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\nUID:b\r\nDTEND:20261103T090000Z\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\nUID:c\r\nDTSTART:tomorrow\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\nUID:d\r\nDTSTART:20261103T100000Z\r\n"
                        "DURATION:PT30M\r\nEND:VEVENT\r\n")
            << QStringList{QStringLiteral("3: The row ends before it starts."),
                           QStringLiteral("8: The event has no start."),
                           QStringLiteral("12: The event cannot be read: Can't parse as "
                                          "DATE-TIME value in DTSTART property.")}
            << 1 << noFailure;
        QTest::newRow("calendar cut inside an event")
            << ical << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\n") << QStringList()
            << 0 << QStringLiteral("The calendar ends inside the VEVENT that begins on line 2.");
        // With no END:VCALENDAR and no events, the file is refused with nothing kept.
        QTest::newRow("calendar without its end")
            << ical << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") << QStringList() << 0
            << QStringLiteral("The calendar ends before its END:VCALENDAR.");
        QTest::newRow("Toggl's file given as a calendar")
            << ical << sample(QStringLiteral("toggl.csv")) << QStringList() << 0
            << QStringLiteral(
                   "This is not an iCalendar file: it does not begin with BEGIN:VCALENDAR.");
        // A CRLF alone is empty, as for the other readers.
        QTest::newRow("empty calendar") << ical << QByteArray("\r\n") << QStringList() << 0
                                        << QStringLiteral("The file is empty.");
    }
    // Builds the reader by name, reads the bytes through readBytes, then checks the failure,
    // success, the bad messages in order and the count of kept rows.
    void reported() {
        QFETCH(QString, reader);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, bad);
        QFETCH(int, rows);
        QFETCH(QString, failure);
        const std::unique_ptr<ImportReader> read = readerFor(reader);
        const ReadResult result = readBytes(*read, bytes);
        QCOMPARE(result.failure, failure);
        QCOMPARE(result.read, failure.isEmpty());
        QCOMPARE(result.collected.bad, bad);
        QCOMPARE(result.collected.rows.size(), rows);
    }

    // A mapping that does not fit the file is refused before any row.
    void mappingRefused_data() {
        QTest::addColumn<CsvMapping>("mapping");
        QTest::addColumn<QString>("failure");
        CsvMapping unknownColumn = ownMapping();
        // Length is mapped to a column name that own.csv's header does not have.
        unknownColumn[CsvField::Length] = QStringLiteral("Dauer");
        QTest::newRow("a column the file lacks")
            << unknownColumn
            << QStringLiteral("This is not a mapped CSV file: it has no column \u201CDauer\u201D.");
        CsvMapping noDate = ownMapping();
        // Either Date or Start can give the date, so both must go for the mapping to lack one.
        noDate.remove(CsvField::Date);
        noDate.remove(CsvField::Start);
        QTest::newRow("no date") << noDate
                                 << QStringLiteral("The mapping names no column for the date.");
        CsvMapping noLength = ownMapping();
        // A length comes from Length or from Start and End together; removing Length and End
        // leaves neither.
        noLength.remove(CsvField::Length);
        noLength.remove(CsvField::End);
        QTest::newRow("no length, no end")
            << noLength
            << QStringLiteral("The mapping names no column for the length, nor for start and end.");
    }
    // Reads own.csv through the ill-fitting mapping; the refusal must leave no rows behind.
    void mappingRefused() {
        QFETCH(CsvMapping, mapping);
        QFETCH(QString, failure);
        MappedCsvReader reader(mapping);
        const ReadResult result = readBytes(reader, sample(QStringLiteral("own.csv")));
        QVERIFY(!result.read);
        QCOMPARE(result.failure, failure);
        QVERIFY(result.collected.rows.isEmpty());
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_GUILESS_MAIN(TestImportBadRows)
#include "tst_importbadrows.moc"
