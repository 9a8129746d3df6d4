/*
 * Runs each reader on the sample files and compares every row, flattened by describe into one
 * string, and every bad-row message with what is expected. readsSample can first re-encode a
 * sample as UTF-16LE or feed it through a Pipe instead of a QBuffer. choicesWin reads
 * clockify-uk.csv with a date order and decimal mark set in ImportOptions. It checks that these,
 * not the reader's own guess, decide the dates and amounts.
 */
#include "ImportFixture.h"

#include <QStringEncoder>

// Lets DateOrder be a column of QTest data.
Q_DECLARE_METATYPE(DateOrder)

// Each reader on a sample file of its format, every field of every row
// compared: the layouts, the encodings and the locales the formats come in.
class TestImportReaders : public QObject {
    Q_OBJECT

private slots:
    void readsSample_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        // "utf16": the sample written again as UTF-16LE; "pipe": read from a pipe.
        QTest::addColumn<QString>("how");
        // One described string per kept row, in order.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("bad");
        // An empty how means the sample is read from a QBuffer as stored.
        const QString asIs;
        // A described row gives the line, client, project, task, date with start, end and seconds,
        // notes, billable, rate and amount, tags, user and key; for CSV rows the key is the line.
        // 08:15:00 to 09:45:30 is 5430 s. The second row runs from 23:30 past midnight to 00:15,
        // 2700 s, with an empty client and task.
        const QStringList toggl = {
            QStringLiteral("2 Acme | Website | Design | 2026-11-03 2026-11-03T08:15:00 "
                           "2026-11-03T09:45:30 5430s | Header, footer | billable yes | rate - "
                           "amount 15083 USD | tags web+design | Ana Lima | key 2"),
            QStringLiteral("3  | Internal |  | 2026-11-03 2026-11-03T23:30:00 2026-11-04T00:15:00 "
                           "2700s | Reading | billable no | rate - amount 0 USD | tags  | Ana Lima "
                           "| key 3")};
        QTest::newRow("Toggl") << QStringLiteral("toggl") << QStringLiteral("toggl.csv") << asIs
                               << toggl << QStringList();
        QTest::newRow("Toggl in UTF-16") << QStringLiteral("toggl") << QStringLiteral("toggl.csv")
                                         << QStringLiteral("utf16") << toggl << QStringList();
        // 6300 s is 1.75 hours, and 1.75 times the 108000 rate gives the 189000 amount. The notes
        // keep a quote and a semicolon from inside a quoted field.
        QTest::newRow("Clockify, German: semicolons, decimal comma, points in dates, BOM, CRLF")
            << QStringLiteral("clockify") << QStringLiteral("clockify-de.csv") << asIs
            << QStringList{QStringLiteral(
                               "2 M\u00FCller GmbH | Relaunch | Design | 2026-11-03 "
                               "2026-11-03T08:15:00 2026-11-03T10:00:00 6300s | Entwurf "
                               "\"Startseite\"; zweite Runde | billable yes | rate 108000 amount "
                               "189000 EUR | tags Kunde | Jonas Berg | key 2"),
                           QStringLiteral("3 M\u00FCller GmbH | Relaunch |  | 2026-11-04 "
                                          "2026-11-04T14:00:00 2026-11-04T14:20:00 1200s | "
                                          "Abstimmung | billable no | rate 8000 amount 0 EUR | "
                                          "tags  | Jonas Berg | key 3")}
            << QStringList();
        // 13:26 to 14:43 is 77 minutes, or 4620 s. 13/11/2026 can only be day first, as there is
        // no thirteenth month.
        const QString ukSecond = QStringLiteral(
            "3 Acme | Website |  | 2026-11-13 2026-11-13T13:26:00 2026-11-13T14:43:00 4620s | "
            "Build | billable yes | rate 10000 amount 12833 GBP | tags  | Ana Lima | key 3");
        // Read from a buffer, the later 13 November settles the order, so the first row's
        // 03/11/2026 is read as 3 November.
        QTest::newRow("Clockify, British: the day first, shown by a later row")
            << QStringLiteral("clockify") << QStringLiteral("clockify-uk.csv") << asIs
            << QStringList{QStringLiteral("2 Acme | Website |  | 2026-11-03 2026-11-03T09:00:00 "
                                          "2026-11-03T09:30:00 1800s | Call | billable yes | rate "
                                          "120000 amount 60000 GBP | tags  | Ana Lima | key 2"),
                           ukSecond}
            << QStringList();
        // From a pipe, the first row is reported as ambiguous instead of being settled by the
        // later row, and only the second row is kept.
        QTest::newRow("Clockify, British, from a pipe: the first date not guessed")
            << QStringLiteral("clockify") << QStringLiteral("clockify-uk.csv")
            << QStringLiteral("pipe") << QStringList{ukSecond}
            << QStringList{
                   QStringLiteral("2: The date \u201C03/11/2026\u201D could be day or month "
                                  "first; choose the order of the dates.")};
        QTest::newRow("Harvest: hours without a start, notes over two lines")
            << QStringLiteral("harvest") << QStringLiteral("harvest.csv") << asIs
            << QStringList{QStringLiteral("2 Acme | Website | Design | 2026-11-03   27000s | Two "
                                          "lines\nof notes | billable yes | rate 10000 amount "
                                          "75000 US Dollar - USD | tags  | Ana Lima | key 2"),
                           QStringLiteral("4 Acme | Website | Meeting | 2026-11-04   900s |  | "
                                          "billable no | rate 0 amount 0 US Dollar - USD | tags  "
                                          "| Ana Lima | key 4")}
            << QStringList();
        // 22:00 to 01:30 crosses midnight into the 4th: 3.5 h is 12600 s, and 3.5 times 7500 is
        // 26250. 09:00 to 09:45 is 2700 s and 5625. The currency is empty.
        QTest::newRow("Kimai: past midnight, natural and decimal lengths")
            << QStringLiteral("kimai") << QStringLiteral("kimai.csv") << asIs
            << QStringList{QStringLiteral("2 Kunde AG | Support | Hotline | 2026-11-03 "
                                          "2026-11-03T22:00:00 2026-11-04T01:30:00 12600s | Night "
                                          "shift | billable yes | rate 7500 amount 26250  | tags "
                                          "night+phone | anna | key 2"),
                           QStringLiteral("3 Kunde AG | Support | Hotline | 2026-11-04 "
                                          "2026-11-04T09:00:00 2026-11-04T09:45:00 2700s |  | "
                                          "billable no | rate 7500 amount 5625  | tags  | anna | "
                                          "key 3")}
            << QStringList();
        // Times keep their Z, being UTC, and the key is the interval's start. Rows are numbered by
        // the line each interval begins on; the one with no end is 0 s and marked running.
        const QStringList timewarrior = {
            QStringLiteral("2  |  |  | 2026-11-03 2026-11-03T08:15:00Z 2026-11-03T09:45:00Z 5400s "
                           "| Logo \"draft\", second pass | billable - | rate - amount -  | tags "
                           "acme+design |  | key 20261103T081500Z"),
            QStringLiteral("3  |  |  | 2026-11-03 2026-11-03T12:00:00Z 2026-11-03T12:30:00Z 1800s "
                           "|  | billable - | rate - amount -  | tags  |  | key 20261103T120000Z"),
            QStringLiteral("5  |  |  | 2026-11-04 2026-11-04T07:00:00Z  0s running |  | billable "
                           "- | rate - amount -  | tags acme |  | key 20261104T070000Z")};
        QTest::newRow("Timewarrior: UTC, an interval over two lines, one running")
            << QStringLiteral("timewarrior") << QStringLiteral("timew.json") << asIs << timewarrior
            << QStringList();
        // The pipe must give the same rows as the buffer.
        QTest::newRow("Timewarrior from a pipe")
            << QStringLiteral("timewarrior") << QStringLiteral("timew.json")
            << QStringLiteral("pipe") << timewarrior << QStringList();
        // The tail every calendar row shares: no billable, rate, amount, tags or user. The event's
        // UID is then appended as the key.
        const auto ical = [](const char* text) {
            return QString::fromUtf8(text) +
                   QStringLiteral(" | billable - | rate - amount -  | tags  |  | key ");
        };
        // Each row is numbered by its event's line. ev-early comes before its task in the file yet
        // still gets its project. A sub-task's name follows its parent's after a slash. ev-2's
        // times are shown without a Z, and ev-running has no end.
        const QStringList ktimetracker = {
            ical("4  | Website | Design / Logo | 2026-11-04 2026-11-04T07:00:00Z "
                 "2026-11-04T07:30:00Z 1800s | Before its task in the file") +
                "ev-early",
            ical("28  | Website | Design | 2026-11-03 2026-11-03T08:15:00Z 2026-11-03T09:45:30Z "
                 "5430s | Header, first draft\nsecond line of notes") +
                "ev-1",
            ical("41  | Website |  | 2026-11-03 2026-11-03T13:00:00 2026-11-03T14:00:00 3600s | ") +
                "ev-2",
            ical("48  | Website |  | 2026-11-05 2026-11-05T08:00:00Z 2026-11-05T08:45:00Z 2700s "
                 "| ") +
                "ev-3",
            ical("60  | Call |  | 2026-11-06 2026-11-06T08:00:00Z  0s running | ") + "ev-running"};
        const QStringList ktimetrackerBad{
            QStringLiteral("54: The event's start 20260230T100000Z is not a real day and time.")};
        QTest::newRow("KTimeTracker: tasks and sub-tasks, UTC, floating and zoned times")
            << QStringLiteral("ical") << QStringLiteral("ktimetracker.ics") << asIs << ktimetracker
            << ktimetrackerBad;
        // Read from a pipe, the event that comes before its task must still come out the same.
        QTest::newRow("KTimeTracker from a pipe: an event before its task")
            << QStringLiteral("ical") << QStringLiteral("ktimetracker.ics")
            << QStringLiteral("pipe") << ktimetracker << ktimetrackerBad;
        // own.csv is in Windows-1252, so Müller and Café must come through decoded; the first
        // row's rate of 8550 has no amount beside it.
        QTest::newRow("own CSV through a mapping, in Windows-1252")
            << QStringLiteral("own") << QStringLiteral("own.csv") << asIs
            << QStringList{QStringLiteral("2 M\u00FCller | Web | Entwurf | 2026-11-03 "
                                          "2026-11-03T08:00:00 2026-11-03T09:30:00 5400s | "
                                          "Caf\u00E9-Runde | billable yes | rate 8550 amount -  | "
                                          "tags  |  | key 2"),
                           QStringLiteral("3 M\u00FCller | Web |  | 2026-11-04 2026-11-04T13:00:00 "
                                          "2026-11-04T13:45:00 2700s |  | billable no | rate - "
                                          "amount -  | tags  |  | key 3")}
            << QStringList();
    }
    // Reads the sample as the case asks and compares the described rows and the bad messages, both
    // in order.
    void readsSample() {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QFETCH(QString, how);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, bad);
        QByteArray bytes = sample(file);
        if (how == QLatin1String("utf16")) {
            QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            // The UTF-8 sample is decoded and written again as UTF-16LE with a BOM.
            bytes = encoder.encode(QString::fromUtf8(bytes));
        }
        // Both devices are built over the bytes after any re-encoding; only the one the case
        // chooses is opened and read.
        Pipe pipe(bytes);
        QBuffer buffer(&bytes);
        QIODevice& device = how == QLatin1String("pipe") ? static_cast<QIODevice&>(pipe) : buffer;
        QVERIFY(device.open(QIODevice::ReadOnly));
        CollectedRows collected;
        const std::unique_ptr<ImportReader> read = readerFor(reader);
        // On failure, the reader's own message is printed.
        QVERIFY2(read->read(device, collected), qPrintable(read->failure()));
        QStringList described;
        for (const ImportRow& row : collected.rows)
            described += describe(row);
        QCOMPARE(described, rows);
        QCOMPARE(collected.bad, bad);
    }

    // The person's choices win over what the file seems to say.
    void choicesWin_data() {
        QTest::addColumn<DateOrder>("order");
        // A null QChar leaves the decimal mark to the reader.
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("bad");
        QTest::newRow("month first chosen: the 13th month is refused")
            << DateOrder::MonthDayYear << QChar()
            << QStringList{QStringLiteral("2026-03-11T09:00:00 1800s 60000")}
            << QStringList{QStringLiteral("3: The date \u201C13/11/2026\u201D is not a day of the "
                                          "calendar.")};
        // Day first is as the file has it. Choosing the comma makes each amount 100 times its
        // default reading: 60000 becomes 6000000 and 12833 becomes 1283300.
        QTest::newRow("comma chosen as the decimal mark")
            << DateOrder::DayMonthYear << QChar(QLatin1Char(','))
            << QStringList{QStringLiteral("2026-11-03T09:00:00 1800s 6000000"),
                           QStringLiteral("2026-11-13T13:26:00 4620s 1283300")}
            << QStringList();
    }
    void choicesWin() {
        QFETCH(DateOrder, order);
        QFETCH(QChar, mark);
        QFETCH(QStringList, starts);
        QFETCH(QStringList, bad);
        ImportOptions options;
        options.dateOrder = order;
        options.decimalMark = mark;
        const std::unique_ptr<ImportReader> reader = readerFor(QStringLiteral("clockify"), options);
        const ReadResult result = readBytes(*reader, sample(QStringLiteral("clockify-uk.csv")));
        QVERIFY2(result.read, qPrintable(result.failure));
        QStringList read;
        // One string per kept row: start, seconds and amount, with -1 where a row has no amount.
        for (const ImportRow& row : result.collected.rows)
            read += QStringLiteral("%1 %2s %3")
                        .arg(row.start.toString(Qt::ISODate))
                        .arg(row.seconds)
                        .arg(row.amountCents.value_or(-1));
        QCOMPARE(read, starts);
        QCOMPARE(result.collected.bad, bad);
    }
};

QTEST_GUILESS_MAIN(TestImportReaders)
#include "tst_importreaders.moc"
