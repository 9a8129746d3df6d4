/*
 * Checks how a date-time label captions a value in the default locale, by display type and by
 * whether seconds are shown. Each data row sets the default locale before the label is made.
 * cleanup puts it back to C afterwards, so no locale carries over into the next row. The test also
 * checks that the stored value loses its milliseconds and that Clear empties the caption.
 */
#include "widgets/TBTKDateTimeLabel.h"

#include <QLocale>
#include <QTest>

class TestBTKLabel : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void setDateTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<TBTKLabelDisplayType>("type");
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<TDateTime>("value");
        QTest::addColumn<QString>("caption");

        // 37.999 seconds is shown as 37, not 38, so milliseconds are cut off, not rounded.
        const TDateTime afternoon = DateTime::encode(2026, 12, 9, 14, 5, 37, 999);
        // With no time given, this value falls exactly on midnight.
        const TDateTime midnight = DateTime::encode(2026, 12, 9);
        const auto all = TBTKLabelDisplayType::dtDateTime;
        const auto time = TBTKLabelDisplayType::dtTime;
        const auto date = TBTKLabelDisplayType::dtDate;
        QTest::newRow("24-hour time without seconds")
            << "en_GB" << time << false << afternoon << "14:05";
        QTest::newRow("milliseconds dropped, not rounded")
            << "en_GB" << time << true << afternoon << "14:05:37";
        // In en_US, dropping the seconds still keeps the PM designator: 14:05 shows as 2:05 PM.
        QTest::newRow("designator kept when seconds go")
            << "en_US" << time << false << afternoon << "2:05 PM";
        QTest::newRow("designator with seconds")
            << "en_US" << time << true << afternoon << "2:05:37 PM";
        QTest::newRow("date and time")
            << "en_GB" << all << true << afternoon << "09/12/2026 14:05:37";
        // The locale's short date has two-digit years; the label shows all four.
        QTest::newRow("date and time, other separators, four-digit year")
            << "de_DE" << all << false << afternoon << "09.12.2026 14:05";
        // With a date-and-time type, a value at midnight shows only the date.
        QTest::newRow("midnight gives the date alone, whole")
            << "en_GB" << all << false << midnight << "09/12/2026";
        QTest::newRow("date only") << "en_GB" << date << true << afternoon << "09/12/2026";
    }

    void setDateTime() {
        QFETCH(QString, locale);
        QFETCH(TBTKLabelDisplayType, type);
        QFETCH(bool, seconds);
        QFETCH(TDateTime, value);
        QFETCH(QString, caption);
        // The label reads the default locale, so it has to be set before the label is made.
        QLocale::setDefault(QLocale(locale));
        TBTKDateTimeLabel label;
        label.setDisplayType(type);
        label.setShowSeconds(seconds);
        label.SetDateTime(value);
        QCOMPARE(label.text(), caption);
        // The value the label holds also has its milliseconds set to 0, not only its caption.
        QCOMPARE(DateTime::toTime(label.DateTime()).msec(), 0);
        label.Clear();
        QVERIFY(label.text().isEmpty());
    }
};

QTEST_MAIN(TestBTKLabel)
#include "tst_btklabel.moc"
