/*
 * Tests a positive-number validator and the line edit built on it, in whatever default locale each
 * data row sets. validate feeds whole strings to the validator, given a number of decimal places
 * and an optional upper bound. typedTextAndFullForm types keys into an edit, checks the text as
 * typed and its Value, then checks the fully formatted text once focus moves away. refusalsAreSaid
 * checks that refused input leaves the earlier text and shows a tool tip. cleanup resets the
 * default locale to C.
 */
#include "widgets/TPosFloatEdit.h"
#include "widgets/TPosFloatValidator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QToolTip>

#include <optional>

class TestPosFloatEdit : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void validate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("bound"); // negative: none
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");

        const auto ok = QValidator::Acceptable;
        const auto partial = QValidator::Intermediate;
        const auto bad = QValidator::Invalid;
        // Acceptable means a whole value; Intermediate, as for an empty string or a lone point,
        // lets typing go on; Invalid refuses the text.
        QTest::newRow("two places") << "en_US" << 2 << -1.0 << "12.34" << ok;
        QTest::newRow("third place") << "en_US" << 2 << -1.0 << "12.345" << bad;
        QTest::newRow("negative") << "en_US" << 2 << -1.0 << "-1" << bad;
        // Exponent notation is refused even though the number it writes is positive.
        QTest::newRow("exponent") << "en_US" << 2 << -1.0 << "1e5" << bad;
        QTest::newRow("two points") << "en_US" << 2 << -1.0 << "1.2.3" << bad;
        QTest::newRow("empty") << "en_US" << 2 << -1.0 << "" << partial;
        QTest::newRow("point alone") << "en_US" << 2 << -1.0 << "." << partial;
        // en_US grouping commas are accepted in the text being checked.
        QTest::newRow("grouped") << "en_US" << 2 << -1.0 << "1,234.5" << ok;
        // With no decimal places, even a trailing point with no digits after it is refused.
        QTest::newRow("no places, point") << "en_US" << 0 << -1.0 << "5." << bad;
        QTest::newRow("at the bound") << "en_US" << 2 << 100.0 << "100" << ok;
        // 100.01 is over a bound of 100, so it is refused outright instead of being left
        // Intermediate.
        QTest::newRow("over the bound") << "en_US" << 2 << 100.0 << "100.01" << bad;
        // Thirteen digits are refused even when no bound is set.
        QTest::newRow("too many digits") << "en_US" << 2 << -1.0 << "1234567890123" << bad;
        QTest::newRow("comma decimals") << "de_DE" << 2 << -1.0 << "1.234,5" << ok;
        // In de_DE the comma is the decimal separator, so 1,234 has three places and is refused.
        QTest::newRow("comma, third place") << "de_DE" << 2 << -1.0 << "1,234" << bad;
    }

    void validate() {
        QFETCH(QString, locale);
        QFETCH(int, places);
        QFETCH(double, bound);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QLocale::setDefault(QLocale(locale));
        TPosFloatValidator validator;
        validator.setDecimalPlaces(places);
        // The bound is only set when the row gives one of zero or more.
        if (bound >= 0)
            validator.setUpperBound(bound);
        // validate takes the position by reference, so it needs a variable; it starts at 0.
        int pos = 0;
        QCOMPARE(validator.validate(input, pos), state);
    }

    void typedTextAndFullForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown"); // after leaving the edit

        // Typing a-12.345: the letter and the minus are refused, and so is the 5, which would be a
        // third place; 12.34 remains.
        QTest::newRow("refused keys") << "en_US"
                                      << "a-12.345"
                                      << "12.34" << 12.34 << "12.34";
        // No group separator is added while typing; it appears only in the form shown after
        // leaving: 12345.6 becomes 12,345.60.
        QTest::newRow("grouping") << "en_US"
                                  << "12345.6"
                                  << "12345.6" << 12345.6 << "12,345.60";
        QTest::newRow("comma locale") << "de_DE"
                                      << "1234,5"
                                      << "1234,5" << 1234.5 << "1.234,50";
        // An emptied edit has a Value of 0.0 and shows 0.00 once it is left.
        QTest::newRow("emptied") << "en_US"
                                 << ""
                                 << "" << 0.0 << "0.00";
    }

    void typedTextAndFullForm() {
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        QWidget window;
        auto* edit = new TPosFloatEdit(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A new edit shows zero with two places, in the default locale's digits and separator.
        QCOMPARE(edit->text(), QLocale(locale).toString(0.0, 'f', 2));
        QVERIFY(edit->alignment() & Qt::AlignRight);
        edit->setFocus();
        // Cleared so that the keys start from an empty text instead of the shown 0.00.
        edit->clear();
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), typed);
        // For doubles, QCOMPARE uses a fuzzy compare, so 12345.6 is matched without the test
        // needing exact bits.
        QCOMPARE(edit->Value(), value);
        other->setFocus();
        QCOMPARE(edit->text(), shown);
    }

    // What the edit refuses it says: a minus, a number past its bound, a paste
    // too long for it; the number stays as it was.
    void refusalsAreSaid_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("said");
        QTest::newRow("minus") << "-5"
                               << ""
                               << "5"
                               << "This field takes no negative numbers.";
        // 2 and 5 are accepted, but the 0 would make 250, which is over 100; 25 stays.
        QTest::newRow("past the bound") << "250"
                                        << ""
                                        << "25"
                                        << "This field holds at most 100.00.";
        // Ten thousand nines pasted after a 7 are refused as a whole; the tool tip given is the
        // one about the bound.
        QTest::newRow("long paste") << "7" << QString(10000, QLatin1Char('9')) << "7"
                                    << "This field holds at most 100.00.";
    }

    void refusalsAreSaid() {
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, said);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        TPosFloatEdit edit;
        edit.setUpperBound(100.0);
        edit.show();
        edit.activateWindow();
        // The window has to be active for key clicks and the clipboard shortcut to reach the edit.
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.clear();
        QTest::keyClicks(&edit, keys);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit.text(), kept);
        // The tip is polled for until it shows; only its opening words are compared.
        QTRY_VERIFY2(QToolTip::isVisible() && QToolTip::text().startsWith(said),
                     qPrintable(QToolTip::text()));
        // Hides the tip so that no earlier tip is still visible when the next row is checked.
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestPosFloatEdit)
#include "tst_posfloatedit.moc"
