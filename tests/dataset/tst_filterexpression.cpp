/*
 * Checks FilterExpression::compile against four fixed rows. Each expression is compiled over the
 * store's fields with a day.month.year date parser and a text-match mode. The resulting predicate
 * is applied row by row, and the rows it accepts are compared with the expected list. The fault
 * cases check that bad text throws an EDatabaseError whose message ends with the given reason.
 */
#include "dataset/DatabaseError.h"
#include "dataset/FilterExpression.h"
#include "platform/DateTime.h"

#include <QTest>

namespace {

// Four rows: a name (text), an amount (number), a day (date); row 3 is all nulls.
DatasetRowStore rows() {
    DatasetRowStore store({{QStringLiteral("NAME"), FieldType::String},
                           {QStringLiteral("AMOUNT"), FieldType::Float},
                           {QStringLiteral("DAY"), FieldType::Date}});
    store.appendRow({QStringLiteral("Acme"), 10.5, DateTime::encode(2024, 3, 1)});
    store.appendRow({QStringLiteral("acme O'Brien"), 200.0, DateTime::encode(2024, 3, 15)});
    store.appendRow({QStringLiteral("Zoë Ltd"), 0.0, DateTime::encode(2024, 4, 2)});
    // The all-null row shows in every case whether nulls are left out.
    store.appendRow({QVariant(), QVariant(), QVariant()});
    return store;
}

// Dates as day.month.year, so the test shows that the caller's parser is used.
std::optional<TDateTime> parseDate(const QString& text) {
    // With this format "1.3.2024" parses, while "2024-13-01" gives an invalid date and so a fault.
    const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    return date.isValid() ? std::optional<TDateTime>(DateTime::fromDate(date)) : std::nullopt;
}

QList<int> matching(const QString& text,
                    FilterExpression::TextMatch match = FilterExpression::TextMatch::Exact) {
    const DatasetRowStore store = rows();
    const FilterExpression::Predicate predicate =
        FilterExpression::compile(text, store.fields(), parseDate, match);
    QList<int> result;
    for (int row = 0; row < store.rowCount(); ++row) {
        if (predicate(store, row))
            result << row;
    }
    return result;
}

} // namespace

class TestFilterExpression : public QObject {
    Q_OBJECT

private slots:
    void matches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("prefix keeps letter case") << "NAME LIKE 'Ac%'" << QList<int>{0};
        // The null name of row 3 is not matched even by a bare '%'.
        QTest::newRow("empty prefix: every name") << "NAME LIKE '%'" << QList<int>{0, 1, 2};
        QTest::newRow("doubled quote") << "NAME LIKE 'acme O''B%'" << QList<int>{1};
        QTest::newRow("inner wildcard, accents") << "name like '%ë%'" << QList<int>{2};
        QTest::newRow("one character") << "NAME LIKE '_cme'" << QList<int>{0};
        // Without a wildcard, LIKE compares the whole text, so 'Acm' matches nothing.
        QTest::newRow("no wildcard is equality") << "NAME LIKE 'Acm'" << QList<int>{};
        QTest::newRow("not equal skips nulls") << "NAME <> 'Acme'" << QList<int>{1, 2};
        // The number comes as quoted text. 10.5 matches row 0 by equality and 200 matches row 1; 0
        // and null do not.
        QTest::newRow("number") << "AMOUNT >= '10.5'" << QList<int>{0, 1};
        // Both bounds are inclusive: 1 March and 15 March are both kept.
        QTest::newRow("date range")
            << "DAY >= '1.3.2024' AND DAY <= '15.3.2024'" << QList<int>{0, 1};
        // Row 0 matches by name. Row 2 has amount 0 < 1 and day 2 April > 1 April. Row 1 fails on
        // its amount of 200.
        QTest::newRow("or with groups")
            << "(NAME = 'Acme') OR (AMOUNT < '1' AND DAY > '1.4.2024')" << QList<int>{0, 2};
        // AND is applied first, so Acme needs an amount over 100, which 10.5 is not; only row 2
        // passes.
        QTest::newRow("and binds before or")
            << "NAME = 'Zoë Ltd' OR NAME = 'Acme' AND AMOUNT > '100'" << QList<int>{2};
    }

    void matches() {
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QCOMPARE(matching(text), rows);
    }

    void matchesIgnoringCaseAndAccents_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("prefix in another case") << "NAME LIKE 'acme%'" << QList<int>{0, 1};
        QTest::newRow("accent left out") << "NAME LIKE 'zoe%'" << QList<int>{2};
        // Without a wildcard this is equality that ignores case, so the typed accent must still
        // match.
        QTest::newRow("accent typed, case not") << "NAME LIKE 'ZOË LTD'" << QList<int>{2};
        QTest::newRow("equality") << "NAME = 'ACME'" << QList<int>{0};
        // The doubled quote stands for one quote, so the pattern ends in o'brien and matches "acme
        // O'Brien" in any case.
        QTest::newRow("inner wildcard") << "NAME LIKE '%o''brien'" << QList<int>{1};
        // "Acme" equals 'acme' when case is ignored, so it is excluded; the null row stays out as
        // well.
        QTest::newRow("nulls stay out") << "NAME <> 'acme'" << QList<int>{1, 2};
    }
    // The same expressions the lists make, when the search ignores letter case
    // and accents.
    void matchesIgnoringCaseAndAccents() {
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QCOMPARE(matching(text, FilterExpression::TextMatch::IgnoringCaseAndAccents), rows);
    }

    void faults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown field") << "CITY = 'x'"
                                       << "there is no field CITY";
        QTest::newRow("no quote") << "NAME = Acme"
                                  << "a quoted value is missing";
        QTest::newRow("open quote") << "NAME = 'Acme"
                                    << "a closing quote is missing";
        QTest::newRow("bad number") << "AMOUNT = 'ten'"
                                    << "ten is not a number";
        QTest::newRow("bad date") << "DAY = '2024-13-01'"
                                  << "2024-13-01 is not a date";
        QTest::newRow("like on a number") << "AMOUNT LIKE '1%'"
                                          << "LIKE compares texts only";
        QTest::newRow("unclosed group") << "(NAME = 'x'"
                                        << "a \")\" is missing";
        QTest::newRow("trailing text") << "NAME = 'x' NAME"
                                       << "unexpected text at \"NAME\"";
    }

    void faults() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        try {
            matching(text);
            // Reached only when neither compiling nor applying the expression throws.
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            // Only the end of the message is fixed, so text before the reason may vary; the full
            // message is shown on failure.
            QVERIFY2(e.message().endsWith(reason), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
