/*
 * Checks the shared helpers: rounding to the minute, rate-times-hours amounts, lengths written and
 * read as hours, minutes and seconds, locale date formats, timestamp parsing, first-word
 * extraction, the missing-file message and the string table. Several helpers read or fill
 * process-wide state, such as the default QLocale and the global DateFormat. The slots therefore
 * depend on cleanup putting the C locale back after each test. Message boxes go through a
 * MessageQueue, which takes queued answers and records what was shown.
 */
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "platform/ConvertError.h"
#include "platform/FormatDateTime.h"
#include "support/MessageQueue.h"

#include <QLocale>
#include <QTest>

class TestSharedHelpers : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function. localeDateFormat and lengthsUseTheTimeSeparator change the
    // default locale, and without this reset the separators and date formats in later tests would
    // follow that locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The cut-off is 45 seconds, not 30: 9:14:44 stays 9:14 and 9:14:45 becomes 9:15. A carry can
    // spill into the hour or past midnight.
    void roundToMinute_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("44 s dropped") << QTime(9, 14, 44) << QTime(9, 14);
        QTest::newRow("45 s adds a minute") << QTime(9, 14, 45) << QTime(9, 15);
        QTest::newRow("carry into the hour") << QTime(9, 59, 50) << QTime(10, 0);
        QTest::newRow("midnight wraps") << QTime(23, 59, 45) << QTime(0, 0);
        QTest::newRow("milliseconds ignored") << QTime(8, 0, 44, 999) << QTime(8, 0);
    }
    void roundToMinute() {
        QFETCH(QTime, time);
        QFETCH(QTime, expected);
        // The moment carries a date part so the test can show that rounding keeps only the time of
        // day.
        const TDateTime moment = DateTime::encode(2026, 5, 12) + DateTime::fromTime(time);
        QCOMPARE(DateTime::toTime(RoundToMinute(moment)), expected);
        // For the midnight row, 23:59:45 rounds to 0:00 of the same time-only value instead of the
        // next day, so the result stays below one day.
        QVERIFY(RoundToMinute(moment) < 1.0); // the date part is dropped
    }

    void calcAmount_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("expected");
        // Durations are given in days, and the amount is rate times hours: 1.5/24 day is 1.5 h,
        // and 75 × 1.5 = 112.5. Likewise 1/96 day is 15 min, and 80 × 0.25 = 20.
        QTest::newRow("75 for 1h30") << 75.0 << 1.5 / 24 << 112.5;
        QTest::newRow("80 for 15 min") << 80.0 << 1.0 / 96 << 20.0;
        QTest::newRow("no rate") << 0.0 << 1.0 << 0.0;
        QTest::newRow("no duration") << 50.0 << 0.0 << 0.0;
        // Durations over a day are not wrapped: 25 h × 10 = 250.
        QTest::newRow("25 hours") << 10.0 << 25.0 / 24 << 250.0;
        // Half a ten-thousandth goes to the even neighbour: 0.5 to 0, 1.5 to 2.
        QTest::newRow("amount half to even") << 0.0001 << 1.0 / 48 << 0.0;
        // Traced: half an hour at 0.0001 gives 0.00005, which is 0.5 ten-thousandths, so it goes
        // to 0. At 0.0003 it gives 0.00015, which is 1.5 ten-thousandths, so it goes to 0.0002.
        QTest::newRow("amount half to even up") << 0.0003 << 1.0 / 48 << 0.0002;
    }
    void calcAmount() {
        QFETCH(double, rate);
        QFETCH(double, duration);
        QFETCH(double, expected);
        QCOMPARE(CalcAmount(rate, Duration::fromDays(duration)), expected);
    }

    // Hours go past 24; the short form drops the seconds without rounding.
    void formatDuration_data() {
        QTest::addColumn<double>("duration");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("hoursMinutes");
        QTest::newRow("zero") << 0.0 << QStringLiteral("00:00:00") << QStringLiteral("00:00");
        // 0.0625 day × 24 = 1.5 h, printed as 01:30:00.
        QTest::newRow("1h30") << 0.0625 << QStringLiteral("01:30:00") << QStringLiteral("01:30");
        // Four days make 96 hours, and 5/1440 of a day is 5 minutes. Hours are never folded into
        // days.
        QTest::newRow("over four days")
            << 4.0 + 5.0 / 1440 << QStringLiteral("96:05:00") << QStringLiteral("96:05");
        QTest::newRow("seconds") << 59.0 / 86400 << QStringLiteral("00:00:59")
                                 << QStringLiteral("00:00");
        QTest::newRow("over a hundred hours")
            << 125.0 / 24 << QStringLiteral("125:00:00") << QStringLiteral("125:00");
        // 86399.999 s is truncated to 86399 s, which is 23:59:59. It is not rounded up to
        // 24:00:00.
        QTest::newRow("a fraction of a second dropped")
            << (86399.999 / 86400) << QStringLiteral("23:59:59") << QStringLiteral("23:59");
        QTest::newRow("years of work")
            << (212216.5 / 24) << QStringLiteral("212216:30:00") << QStringLiteral("212216:30");
    }
    void formatDuration() {
        QFETCH(double, duration);
        QFETCH(QString, expected);
        QFETCH(QString, hoursMinutes);
        QCOMPARE(FormatDuration(Duration::fromDays(duration)), expected);
        QCOMPARE(FormatHoursMinutes(Duration::fromDays(duration)), hoursMinutes);
        // Only the last row, about 8842 days, is beyond this bound. The comparison is with the
        // truncated length because formatting drops the fraction of a second.
        if (duration < 1000) // what is written reads back, to the second
            QCOMPARE(ParseDuration(expected),
                     std::optional(Duration::fromDays(duration).truncatedToSeconds()));
    }

    void parseDuration_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds"); // -1: refused
        // A single part is read as hours, and hours may exceed 24.
        QTest::newRow("hours alone") << "26" << qint64(26 * 3600);
        QTest::newRow("hours and minutes") << "26:30" << qint64(26 * 3600 + 1800);
        QTest::newRow("one-digit parts") << "1:5:7" << qint64(3600 + 300 + 7);
        QTest::newRow("blanks around") << " 0:45 " << qint64(2700);
        // Minutes (and seconds) above 59 make the whole text refused instead of carrying into the
        // next hour.
        QTest::newRow("sixty minutes") << "1:60" << qint64(-1);
        QTest::newRow("four parts") << "1:00:00:00" << qint64(-1);
        QTest::newRow("a sign") << "-1:00" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("letters") << "1h30" << qint64(-1);
    }
    void parseDuration() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const std::optional<Duration> parsed = ParseDuration(text);
        QCOMPARE(parsed.has_value(), seconds >= 0);
        if (parsed)
            QCOMPARE(parsed->wholeSeconds(), seconds);
    }

    // Days counted from day 0, the driver's timestamp after day 0, and the time
    // of day that files with time columns hold: one length each.
    void aLengthColumnReadsTheSameInEveryForm() {
        // 23:59:59.5 is 86,399,500 ms. The half second checks that no form loses milliseconds.
        const qint64 msecs = (23 * 3600 + 59 * 60 + 59) * 1000LL + 500;
        const Duration expected = Duration::fromMSecs(msecs);
        QCOMPARE(Duration::fromColumn(QVariant(DateTime::fromMSecs(msecs))), expected);
        QCOMPARE(Duration::fromColumn(QVariant(DateTime::toQDateTime(DateTime::fromMSecs(msecs)))),
                 expected);
        QCOMPARE(Duration::fromColumn(QVariant(QTime::fromMSecsSinceStartOfDay(int(msecs)))),
                 expected);
        const Duration longRun = Duration::fromSeconds(26 * 3600 + 1800);
        // A date-time one day after day 0 at 2:30 reads as 24 h + 2:30 = 26:30. The date part
        // counts as whole days of length, not as a calendar date.
        QCOMPARE(Duration::fromColumn(QVariant(QDateTime(QDate(1899, 12, 31), QTime(2, 30)))),
                 longRun);
        // A plain number is taken as a count of days.
        QCOMPARE(Duration::fromColumn(QVariant(longRun.days())), longRun);
        // An empty QVariant yields a zero length instead of failing.
        QCOMPARE(Duration::fromColumn(QVariant()), Duration());
    }

    void localeDateFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("printed");
        // 9 December 2026 printed with the resulting format.
        QTest::newRow("German dd.MM.yyyy") << "de_DE"
                                           << "DD/MM/YYYY"
                                           << "09.12.2026";
        QTest::newRow("Swedish yyyy-MM-dd") << "sv_SE"
                                            << "YYYY/MM/DD"
                                            << "2026-12-09";
        // An empty format means the locale's pattern had no usable day/month/year form. Printing
        // still uses the locale's short date, M/d/yy.
        QTest::newRow("US M/d/yy falls back") << "en_US"
                                              << ""
                                              << "12/9/26";
    }
    void localeDateFormat() {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QString, printed);
        QLocale::setDefault(QLocale(locale));
        // BuildFormatTexts must run after the default locale is set, because it fills the global
        // DateFormat from that locale.
        BuildFormatTexts();
        QCOMPARE(LocaleDateFormat(), format);
        QCOMPARE(DateFormat, format);
        QCOMPARE(FormatDateTime(DateFormat, DateTime::encode(2026, 12, 9)), printed);
    }

    void lengthsUseTheTimeSeparator() {
        // Finnish uses "." between hours and minutes, so lengths are written with "." too.
        QLocale::setDefault(QLocale(QStringLiteral("fi_FI"))); // "H.mm"
        const Duration length = Duration::fromSeconds(26 * 3600 + 30 * 60 + 5);
        QCOMPARE(FormatDuration(length), QStringLiteral("26.30.05"));
        QCOMPARE(FormatHoursMinutes(length), QStringLiteral("26.30"));
        QCOMPARE(ParseDuration(QStringLiteral("26.30.05")), std::optional(length));
        // Parsing takes both the locale separator and ":".
        QCOMPARE(ParseDuration(QStringLiteral("26:30:05")), std::optional(length));
    }

    void stampToDateTime() {
        // The digits are read by position according to the layout string.
        QCOMPARE(
            StampToDateTime(QStringLiteral("20261209143005"), QStringLiteral("YYYYMMDDHHMMSS")),
            DateTime::encode(2026, 12, 9, 14, 30, 5));
        QCOMPARE(StampToDateTime(QStringLiteral("20261209"), QStringLiteral("YYYYMMDD")),
                 DateTime::encode(2026, 12, 9));
        // An empty or unrecognised layout gives 0.0 and does not throw.
        QCOMPARE(StampToDateTime(QStringLiteral("20261209"), QString()), 0.0);
        QCOMPARE(StampToDateTime(QStringLiteral("20261209"), QStringLiteral("DDMMYYYY")), 0.0);
        // In order: a non-digit, month 13, one digit short, and a day past the end of its month.
        // Each throws EConvertError.
        for (const char* bad : {"2026x209", "20261332", "2026120", "20260230"})
            QVERIFY_THROWS_EXCEPTION(EConvertError, StampToDateTime(QString::fromLatin1(bad),
                                                                    QStringLiteral("YYYYMMDD")));
        // Hour 25 is refused even though the date part is valid.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StampToDateTime(QStringLiteral("20261209256000"),
                                                                QStringLiteral("YYYYMMDDHHMMSS")));
    }

    void firstWord() {
        // Everything up to the first blank is returned. Text without a blank comes back whole.
        QCOMPARE(FirstWord(QStringLiteral("1 - LOW")), QStringLiteral("1"));
        QCOMPARE(FirstWord(QStringLiteral("12/05/2026 10:30:00")), QStringLiteral("12/05/2026"));
        QCOMPARE(FirstWord(QStringLiteral("URGENT")), QStringLiteral("URGENT"));
    }

    void checkFileExists() {
        MessageQueue boxes;
        // The answer is queued before the call, so the error box gets OK without waiting for a
        // user.
        boxes.answer(OkButton);
        QVERIFY(!CheckFileExists(QStringLiteral("/nowhere/quorvane.chm")));
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("The file /nowhere/quorvane.chm was not found.")});
        QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
        // The test executable itself exists, so this call returns true.
        QVERIFY(CheckFileExists(QCoreApplication::applicationFilePath()));
    }

    void stringTable() {
        // String 3 has a placeholder filled by the argument.
        QCOMPARE(FormatStr(3, {QStringLiteral("Pro 7")}),
                 QStringLiteral("Quorvane Time Tracker Pro 7"));
        // Stored strings keep CRLF line breaks, including those in the table-creation SQL.
        QVERIFY(LoadStr(5).contains(QLatin1String("stop\r\nthe timer")));
        QVERIFY(LoadStr(48).startsWith(QLatin1String("CREATE TABLE EXPENSES\r\n(\r\n  EX_PK ")));
        QVERIFY(LoadStr(49).startsWith(QLatin1String("CREATE TABLE TODOLIST(\r\n")));
        QVERIFY(LoadStr(50).contains(
            QLatin1String("  CONSTRAINT PK_FILESTORAGE PRIMARY KEY (FS_PK)\r\n);")));
        // An unknown id gives an empty string, not an error.
        QCOMPARE(LoadStr(1000), QString());
    }
};

// Runs with a QCoreApplication only, which is enough because message boxes go through
// MessageQueue.
QTEST_GUILESS_MAIN(TestSharedHelpers)
#include "tst_sharedhelpers.moc"
