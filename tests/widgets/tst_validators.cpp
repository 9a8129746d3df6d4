/*
 * Tests a set of checks run through TValidators, which sends failure messages to a summary and
 * marks failed controls through an error provider. failuresInOrder runs two required-field checks
 * and one custom check twice, first with all three failing, then with only the custom one failing.
 * markFollowsControl checks where an error mark sits, that it follows its control when moved,
 * shown or hidden, and that it is deleted with the control.
 */
#include "widgets/TCustomValidator.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TRequiredFieldValidator.h"
#include "widgets/TValidationSummary.h"
#include "widgets/TValidators.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestValidators : public QObject {
    Q_OBJECT

private slots:
    // Every check runs, in order; each failure adds its message and marks its
    // control; a check with no control only adds its message.
    void failuresInOrder() {
        QWidget window;
        auto* name = new QLineEdit(&window);
        auto* status = new QComboBox(&window);
        status->setEditable(true);
        TValidationSummary summary;
        TErrorProvider errors;
        TValidators validators(&summary, &errors);
        validators.Add(new TRequiredFieldValidator(name, QStringLiteral("Name!")));
        // The status check reads the editable combo's currentText property.
        validators.Add(new TRequiredFieldValidator(status, QStringLiteral("Status!"), nullptr,
                                                   QByteArrayLiteral("currentText")));
        int ran = 0;
        // A custom check with no control; its message is replaced inside the callback, and it
        // fails every time it runs.
        validators.Add(
            new TCustomValidator(nullptr, QStringLiteral("set later"), [&ran](TCustomValidator& v) {
                ++ran;
                v.setMessage(QStringLiteral("Custom!"));
                return false;
            }));

        // Three spaces count as missing, so the name check fails.
        name->setText(QStringLiteral("   "));
        QVERIFY(!validators.Validate());
        QCOMPARE(summary.Messages(),
                 QStringList({QStringLiteral("Name!"), QStringLiteral("Status!"),
                              QStringLiteral("Custom!")}));
        QCOMPARE(summary.Text(), QStringLiteral("Name!\nStatus!\nCustom!"));
        QCOMPARE(errors.Error(name), QStringLiteral("Name!"));
        QCOMPARE(errors.Error(status), QStringLiteral("Status!"));

        // Both are cleared before the second run, so only that run's failures are seen.
        summary.Clear();
        errors.ClearErrors();
        name->setText(QStringLiteral("Ann"));
        status->setEditText(QStringLiteral("OPEN"));
        QVERIFY(!validators.Validate());
        QCOMPARE(summary.Messages(), QStringList(QStringLiteral("Custom!")));
        QVERIFY(errors.Error(name).isEmpty());
        // Once its error is gone, a control has no mark.
        QVERIFY(!errors.Mark(name));
        // The custom check ran once in each run, even after the checks before it had failed.
        QCOMPARE(ran, 2);
    }

    // The mark sits just right of its control, centred on it, with the message as
    // its tool tip; it follows the control, hides with it and goes with it.
    void markFollowsControl() {
        QWidget window;
        window.resize(300, 100);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, 10, 150, 24);
        TErrorProvider errors;
        errors.SetError(edit, QStringLiteral("Wrong."));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* mark = errors.Mark(edit);
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->toolTip(), QStringLiteral("Wrong."));
        // The edit ends at x 10 + 150 = 160; the 16-pixel mark is centred on its 24-pixel height:
        // 10 + (24 - 16) / 2 = 14.
        QCOMPARE(mark->geometry(), QRect(160 + TErrorProvider::MarkGap, 14, 16, 16));

        edit->move(40, 50);
        // Moved to (40, 50): 40 + 150 = 190 and 50 + 4 = 54.
        QCOMPARE(mark->pos(), QPoint(190 + TErrorProvider::MarkGap, 54));
        edit->hide();
        QVERIFY(!mark->isVisible());
        edit->show();
        QVERIFY(mark->isVisible());

        // QPointer becomes null when the label is deleted, which shows the mark went with its
        // control.
        QPointer<QLabel> gone = mark;
        delete edit;
        QVERIFY(gone.isNull());
        errors.ClearErrors();
    }
};

QTEST_MAIN(TestValidators)
#include "tst_validators.moc"
