/*
 * Checks ImportValues, which reads cell texts as dates, date-times, lengths in seconds, amounts in
 * cents and yes/no, against tables of texts and the values or refusals expected. Each _data slot
 * lists rows, and its partner builds an ImportValues from a date order and two decimal marks. It
 * then calls one reader with out-parameters for the value and the reason, and compares the
 * returned bool, the reason and, on success, the value. DateOrder::Detect and a null QChar for the
 * chosen mark both leave the choice to the text.
 */
#include "import/ImportValues.h"

#include <QTest>

// Registers DateOrder with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(DateOrder)

// Cell texts read as values, exactly, in the orders and marks other trackers
// write them; each refusal says what the text was.
class TestImportValues : public QObject {
    Q_OBJECT

private slots:
    // The why column holds the exact refusal message, empty when the text should read as a date;
    // date is an invalid QDate for refusals.
    void dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("why");
        const auto detect = DateOrder::Detect;
        const QDate nov3(2026, 11, 3);
        QTest::newRow("ISO") << QStringLiteral("2026-11-03") << detect << nov3 << QString();
        // ISO year-month-day reads the same under a chosen order; the order does not apply to it.
        QTest::newRow("ISO whatever the order chosen")
            << QStringLiteral("2026-11-03") << DateOrder::DayMonthYear << nov3 << QString();
        // Dates with points read day first under Detect.
        QTest::newRow("points: day first")
            << QStringLiteral("03.11.2026") << detect << nov3 << QString();
        // One-digit day and month are accepted, and the two-digit year 26 reads as 2026.
        QTest::newRow("two-digit year") << QStringLiteral("3.11.26") << detect << nov3 << QString();
        // With slashes and both leading numbers 12 or below, Detect refuses rather than guesses,
        // and the message asks for the order.
        QTest::newRow("slashes, either way: not guessed")
            << QStringLiteral("11/03/2026") << detect << QDate()
            << QStringLiteral("The date \u201C11/03/2026\u201D could be day or month first; "
                              "choose the order of the dates.");
        QTest::newRow("slashes, month first chosen")
            << QStringLiteral("11/03/2026") << DateOrder::MonthDayYear << nov3 << QString();
        QTest::newRow("slashes, day first chosen")
            << QStringLiteral("03/11/2026") << DateOrder::DayMonthYear << nov3 << QString();
        // 13 cannot be a month, so Detect reads it as the day without an order being chosen.
        QTest::newRow("a day over 12 shows the order")
            << QStringLiteral("13/11/2026") << detect << QDate(2026, 11, 13) << QString();
        // A chosen order is followed even against the text: month 13 gives the calendar refusal,
        // not the "not a date" one.
        QTest::newRow("the order chosen wins over the text")
            << QStringLiteral("13/11/2026") << DateOrder::MonthDayYear << QDate()
            << QStringLiteral("The date \u201C13/11/2026\u201D is not a day of the calendar.");
        // Parts that fit a pattern but name no real day get the calendar message; 2028 shows that
        // leap years are honoured.
        QTest::newRow("30 February") << QStringLiteral("2026-02-30") << detect << QDate()
                                     << QStringLiteral("The date \u201C2026-02-30\u201D is not a "
                                                       "day of the calendar.");
        QTest::newRow("29 February of a leap year")
            << QStringLiteral("2028-02-29") << detect << QDate(2028, 2, 29) << QString();
        // Two different separators in one date are refused as not a date.
        QTest::newRow("mixed separators") << QStringLiteral("2026-11/03") << detect << QDate()
                                          << QStringLiteral("The date \u201C2026-11/03\u201D is "
                                                            "not a date.");
        QTest::newRow("words") << QStringLiteral("yesterday") << detect << QDate()
                               << QStringLiteral("The date \u201Cyesterday\u201D is not a date.");
    }
    // The returned bool must match whether a date is expected, and the reason must match exactly,
    // empty on success. read is compared only when a date is expected.
    void dates() {
        QFETCH(QString, text);
        QFETCH(DateOrder, order);
        QFETCH(QDate, date);
        QFETCH(QString, why);
        const ImportValues values(order, QChar(), QChar());
        QDate read;
        QString reason;
        QCOMPARE(values.date(text, &read, &reason), date.isValid());
        QCOMPARE(reason, why);
        if (date.isValid())
            QCOMPARE(read, date);
    }

    // An invalid QDateTime in the moment column means refusal. A time alone takes the day passed
    // to moment(), which is 2026-11-03 in the test slot.
    void moments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        const QDate day(2026, 11, 3);
        QTest::newRow("time alone, on the row's day")
            << QStringLiteral("08:15") << QDateTime(day, QTime(8, 15));
        QTest::newRow("with seconds")
            << QStringLiteral("8:15:30") << QDateTime(day, QTime(8, 15, 30));
        // In 12-hour times 01 PM adds twelve, 12 PM stays noon and 12 AM becomes hour 0, and am/pm
        // is read in either case.
        QTest::newRow("afternoon")
            << QStringLiteral("01:26:00 PM") << QDateTime(day, QTime(13, 26));
        QTest::newRow("noon") << QStringLiteral("12:30 pm") << QDateTime(day, QTime(12, 30));
        QTest::newRow("midnight") << QStringLiteral("12:00:00 AM") << QDateTime(day, QTime(0, 0));
        QTest::newRow("ISO with T") << QStringLiteral("2026-12-24T18:05:00")
                                    << QDateTime(QDate(2026, 12, 24), QTime(18, 5));
        // Day 24 cannot be a month, so the slash date is read month first under Detect, and 06:05
        // PM gives 18:05.
        QTest::newRow("date and time") << QStringLiteral("12/24/2026 06:05 PM")
                                       << QDateTime(QDate(2026, 12, 24), QTime(18, 5));
        // Refusals cover hour 24, 13 with PM, minute 60, a point in place of the colon, and a date
        // part that fails the calendar beside a valid time.
        QTest::newRow("hour 24") << QStringLiteral("24:00") << QDateTime();
        QTest::newRow("13 PM") << QStringLiteral("13:00 PM") << QDateTime();
        QTest::newRow("minute 60") << QStringLiteral("08:60") << QDateTime();
        QTest::newRow("point for colon") << QStringLiteral("8.15") << QDateTime();
        QTest::newRow("bad date with a time") << QStringLiteral("2026-02-30 08:00") << QDateTime();
    }
    // Only whether a reason is given is checked here, not its text: it must be empty on success
    // and set on refusal.
    void moments() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        const ImportValues values(DateOrder::Detect, QChar(), QChar());
        QDateTime read;
        QString why;
        QCOMPARE(values.moment(text, QDate(2026, 11, 3), &read, &why), moment.isValid());
        QCOMPARE(why.isEmpty(), moment.isValid());
        if (moment.isValid())
            QCOMPARE(read, moment);
    }

    // Lengths and money share the decimal reading; mark is the chosen one (null:
    // from the text), usual the separator's.
    void numbers_data() {
        // kind chooses length(), which yields seconds, or cents(), which yields cents. mark is the
        // decimal mark chosen, usual is the one that goes with the separator, and value is
        // compared only for valid rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QChar>("usual");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("valid");
        const QChar none, point = QLatin1Char('.'), comma = QLatin1Char(',');
        const QString length = QStringLiteral("length"), money = QStringLiteral("money");
        // 1:15 is 3600 + 900 = 4500 s, and 01:17:05 is 3600 + 1020 + 5 = 4625 s; the hours are not
        // capped at 24.
        QTest::newRow("h:mm") << length << QStringLiteral("1:15") << none << point << qint64(4500)
                              << true;
        QTest::newRow("h:mm:ss") << length << QStringLiteral("01:17:05") << none << point
                                 << qint64(4625) << true;
        QTest::newRow("hours past a day") << length << QStringLiteral("99999:00:00") << none
                                          << point << qint64(99999) * 3600 << true;
        // Decimal hours: 1.25 h is 4500 s, and with no mark chosen a comma before two digits is
        // read as a decimal mark too.
        QTest::newRow("decimal hours")
            << length << QStringLiteral("1.25") << none << point << qint64(4500) << true;
        QTest::newRow("decimal comma found")
            << length << QStringLiteral("1,25") << none << point << qint64(4500) << true;
        // 0.3333 h is 1199.88 s, which rounds to 1200.
        QTest::newRow("hours rounded to the second")
            << length << QStringLiteral("0.3333") << none << point << qint64(1200) << true;
        // 1,250 reads as 1.25 h (4500 s) when the comma is the usual mark. When the point is
        // usual, three digits after the comma make it a thousands mark, giving 1250 h.
        QTest::newRow("three digits after the usual mark")
            << length << QStringLiteral("1,250") << none << comma << qint64(4500) << true;
        QTest::newRow("three digits after the other mark: thousands")
            << length << QStringLiteral("1,250") << none << point << qint64(1250) * 3600 << true;
        // Negative lengths, minutes of 60 or more, words and empty text are all refused.
        QTest::newRow("negative length")
            << length << QStringLiteral("-1") << none << point << qint64(0) << false;
        QTest::newRow("75 minutes")
            << length << QStringLiteral("1:75") << none << point << qint64(0) << false;
        QTest::newRow("words for a length")
            << length << QStringLiteral("long") << none << point << qint64(0) << false;
        QTest::newRow("empty length") << length << QString() << none << point << qint64(0) << false;
        QTest::newRow("amount") << money << QStringLiteral("150.83") << none << point
                                << qint64(15083) << true;
        // With both marks present, the last one is the decimal mark whatever usual says: 1.080,00
        // is 1080.00 and 1,200.00 is 1200.00.
        QTest::newRow("both marks, comma last")
            << money << QStringLiteral("1.080,00") << none << point << qint64(108000) << true;
        QTest::newRow("both marks, point last")
            << money << QStringLiteral("1,200.00") << none << comma << qint64(120000) << true;
        // A blank groups thousands, so 1 234,5 is 1234.50, or 123450 cents.
        QTest::newRow("blanks as thousands")
            << money << QStringLiteral("1 234,5") << none << comma << qint64(123450) << true;
        // Half a cent rounds away from zero on the written decimal: 2.315 gives 232 and -0.005
        // gives -1.
        QTest::newRow("half a cent, away from zero")
            << money << QStringLiteral("2.315") << none << point << qint64(232) << true;
        QTest::newRow("negative half a cent")
            << money << QStringLiteral("-0.005") << none << point << qint64(-1) << true;
        // A chosen comma makes the point in 1.5 a thousands mark, so it reads as 15.00, or 1500
        // cents.
        QTest::newRow("mark chosen: the point is a thousands mark")
            << money << QStringLiteral("1.5") << comma << point << qint64(1500) << true;
        // A currency sign, a repeated decimal mark and 17 digits are all refused.
        QTest::newRow("a currency sign")
            << money << QStringLiteral("$12") << none << point << qint64(0) << false;
        QTest::newRow("two decimal marks")
            << money << QStringLiteral("1.2.3,4") << point << point << qint64(0) << false;
        QTest::newRow("too many digits")
            << money << QStringLiteral("12345678901234567") << none << point << qint64(0) << false;
    }
    // For refusals, the reason must quote the trimmed text in curly quotation marks, and QVERIFY2
    // prints the reason when it does not.
    void numbers() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QChar, mark);
        QFETCH(QChar, usual);
        QFETCH(qint64, value);
        QFETCH(bool, valid);
        const ImportValues values(DateOrder::Detect, mark, usual);
        qint64 read = 0;
        QString why;
        const bool ok = kind == QLatin1String("length") ? values.length(text, &read, &why)
                                                        : values.cents(text, &read, &why);
        QCOMPARE(ok, valid);
        QCOMPARE(why.isEmpty(), valid);
        if (valid)
            QCOMPARE(read, value);
        else
            QVERIFY2(
                why.contains(QStringLiteral("\u201C") + text.trimmed() + QStringLiteral("\u201D")),
                qPrintable(why));
    }

    void yesNo_data() {
        QTest::addColumn<QString>("text");
        // Words are matched in any case and " 1 " is trimmed; maybe is the only row that is
        // refused.
        QTest::addColumn<int>("value"); // -1: neither
        QTest::newRow("Yes") << QStringLiteral("Yes") << 1;
        QTest::newRow("TRUE") << QStringLiteral("TRUE") << 1;
        QTest::newRow("1") << QStringLiteral(" 1 ") << 1;
        QTest::newRow("No") << QStringLiteral("No") << 0;
        QTest::newRow("false") << QStringLiteral("false") << 0;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("maybe") << QStringLiteral("maybe") << -1;
    }
    // read is compared only on success, and the refusal message is compared exactly.
    void yesNo() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const ImportValues values(DateOrder::Detect, QChar(), QChar());
        bool read = false;
        QString why;
        QCOMPARE(values.yesNo(text, &read, &why), value >= 0);
        if (value >= 0)
            QCOMPARE(int(read), value);
        else
            QCOMPARE(why, QStringLiteral("\u201Cmaybe\u201D is neither yes nor no."));
    }
};

// Builds a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestImportValues)
#include "tst_importvalues.moc"
