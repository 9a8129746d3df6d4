#include "base/AmountCents.h"
#include "base/SharedHelpers.h"
#include "base/TimesheetFigures.h"
#include "support/ExactDecimal.h"

#include <QTest>

#include <cmath>

namespace {

constexpr qint64 Second = 1000;
constexpr qint64 Hour = 3600 * Second;

// Every rate of two decimals up to 150, and a spread of four-decimal rates up
// to some twenty thousand, as decimal texts.
QStringList rates() {
    QStringList texts;
    for (qint64 cents = 1; cents <= 15000; ++cents)
        texts << ExactDecimal::Text(cents);
    for (qint64 fixed = 1; fixed < 200000000; fixed += 104729)
        texts << QStringLiteral("%1.%2")
                     .arg(fixed / 10000)
                     .arg(fixed % 10000, 4, 10, QLatin1Char('0'));
    texts << QStringLiteral("12345.6789") << QStringLiteral("999.9999") << QStringLiteral("1.0049")
          << QStringLiteral("2.3149");
    return texts;
}

} // namespace

// A timesheet's amount, as the timer stores it (four decimals) and as the
// dialog and the add command store it (to the cent, of the whole seconds),
// against the same arithmetic done exactly on the rate's decimal text.
class TestTimesheetAmounts : public QObject {
    Q_OBJECT

    const QStringList m_rates = rates();

private slots:
    void everyRateTimesTheLength_data() {
        QTest::addColumn<qint64>("msecs");
        QTest::newRow("a second") << Second;
        QTest::newRow("3 s") << 3 * Second;
        QTest::newRow("59.5 s") << 59 * Second + 500;
        QTest::newRow("half an hour") << Hour / 2;
        QTest::newRow("1 h 30 min and a millisecond") << Hour * 3 / 2 + 1;
        QTest::newRow("7 h 13 min 17 s") << 7 * Hour + 13 * 60 * Second + 17 * Second;
        QTest::newRow("26 h 1 s") << 26 * Hour + Second;
        QTest::newRow("199 h 59 min 59.999 s") << 200 * Hour - 1;
        QTest::newRow("399 h 59 min 3.5 s") << 399 * Hour + 59 * 60 * Second + 3500;
    }
    void everyRateTimesTheLength() {
        QFETCH(qint64, msecs);
        const Duration length = Duration::fromMSecs(msecs);
        const qint64 wholeSeconds = msecs / Second * Second;
        QStringList wrong;
        for (const QString& text : m_rates) {
            const double rate = text.toDouble();
            const qint64 exact = ExactDecimal::Amount(ExactDecimal::TenThousandths(text), msecs);
            const double timer = CalcAmount(rate, length);
            if (std::llround(timer * 10000) != exact ||
                AmountCents(timer) != ExactDecimal::Cents(exact))
                wrong << QStringLiteral("timer at %1: %2, not %3")
                             .arg(text, QString::number(timer, 'f', 6))
                             .arg(exact);
            const qint64 cents = ExactDecimal::Cents(
                ExactDecimal::Amount(ExactDecimal::TenThousandths(text), wholeSeconds));
            const double dialog = TimesheetFigures::Amount(true, rate, length);
            if (dialog != double(cents) / 100)
                wrong << QStringLiteral("dialog at %1: %2, not %3")
                             .arg(text, QString::number(dialog, 'f', 6), ExactDecimal::Text(cents));
            if (wrong.size() > 5)
                break;
        }
        QCOMPARE(wrong, QStringList());
    }
};

QTEST_MAIN(TestTimesheetAmounts)
#include "tst_timesheetamounts.moc"
