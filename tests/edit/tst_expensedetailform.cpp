#include "support/ModalQueue.h"

#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TExpenseDetailForm.h"
#include "platform/Clock.h"
#include "platform/TDBComboBox.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

QString text(QDialog& dialog, const char* name) {
    return child<QObject>(dialog, name)->property("text").toString();
}

// Opens the picker from the client's button and chooses "client" or "client/project".
void pick(QDialog& dialog, ModalQueue& modals, const QString& path) {
    pickNext(modals, path);
    QTest::mouseClick(child<QToolButton>(dialog, "ClientNameButton"), Qt::LeftButton);
}

QStringList stored(const QString& key) {
    const QList<QVariantList> rows =
        TestSql::rows(QStringLiteral("SELECT EX_CL, EX_PR, EX_BILLABLE, EX_ITEM, EX_DATE, "
                                     "EX_AMOUNT, EX_CREATEDATE FROM EXPENSES WHERE EX_PK = ?"),
                      {key});
    QStringList values;
    for (const QVariant& value : rows.value(0))
        values << (value.isNull() ? QStringLiteral("(null)") : value.toString().trimmed());
    return values;
}

QByteArray fileText(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestExpenseDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previous;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void init() {
        m_program = std::make_unique<ProgramFixture>();
        // The list files live in the current folder.
        m_folder = std::make_unique<QTemporaryDir>();
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder->path()));
        Clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(10, 20, 30)));
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C1}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P1}', '{C1}', 'Website')"));
    }

    void cleanup() {
        QDir::setCurrent(m_previous);
        m_folder.reset();
        m_program.reset();
        Clock::useSystemTime();
    }

    // Nothing is required: an item alone is saved, with empty client and
    // project keys (not NULL) and not billable.
    void expenseWithoutClientOrProject() {
        ModalQueue modals;
        modals.add([](QDialog& d) {
            QVERIFY(!child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            type(d, "DBAdvEdit1", QStringLiteral("Taxi"));
            QVERIFY(!child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            press(d, "BitBtn1");
        });
        TExpenseDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(stored(form.RecordKey()),
                 (QStringList{"", "", "N", "Taxi", "(null)", "(null)", "2026-12-09T10:20:30.000"}));
    }

    // An existing expense shows its client and project; choosing the client
    // alone removes the project on save; Reset brings back the stored pair.
    void clientAloneDropsTheProject() {
        TestSql::exec(
            QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_CL, EX_PR, EX_ITEM, "
                           "EX_BILLABLE) VALUES ('{E1}', '{C1}', '{P1}', 'Hosting', 'Y')"));
        MessageQueue boxes;
        boxes.answer(YesButton); // Reset: undo the changes
        ModalQueue modals;
        modals.add([&modals](QDialog& d) {
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            QVERIFY(child<QCheckBox>(d, "DBCheckBox1")->isChecked());
            pick(d, modals, QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QString());
            press(d, "BitBtn2");
            QCOMPARE(text(d, "ClientName"), QStringLiteral("Acme"));
            QCOMPARE(text(d, "ProjectName"), QStringLiteral("Website"));
            pick(d, modals, QStringLiteral("Acme"));
            press(d, "BitBtn1");
        });
        TExpenseDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{E1}")));
        QCOMPARE(stored(QStringLiteral("{E1}")).mid(0, 4),
                 (QStringList{"{C1}", "", "Y", "Hosting"}));
    }

    // Each box offers its own file's values; a payment type typed and left
    // joins its list, and closing writes that file alone.
    void listFilesFeedTheirBoxes() {
        const std::pair<const char*, const char*> lists[] = {{"expensecat.txt", "cbExpCategory"},
                                                             {"exptype.txt", "cbExpType"},
                                                             {"expaytype.txt", "cbExpPayType"}};
        for (const auto& [file, box] : lists) {
            QFile out{QLatin1String(file)};
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QByteArray(box) + "-b\r\n" + QByteArray(box) + "-a\r\n");
        }
        MessageQueue boxes;
        boxes.answer(YesButton); // Cancel: discard the changes
        ModalQueue modals;
        modals.add([&lists](QDialog& d) {
            for (const auto& [file, name] : lists) {
                const QString box = QLatin1String(name);
                QCOMPARE(child<TDBComboBox>(d, name)->items(),
                         (QStringList{box + QStringLiteral("-a"), box + QStringLiteral("-b")}));
            }
            auto* payType = child<TDBComboBox>(d, "cbExpPayType");
            payType->setFocus();
            QTest::keyClicks(payType, QStringLiteral("Voucher"));
            child<QWidget>(d, "DBAdvEdit2")->setFocus();
            press(d, "BitBtn3");
        });
        TExpenseDetailForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(fileText(QStringLiteral("expensecat.txt")),
                 QByteArray("cbExpCategory-b\r\ncbExpCategory-a\r\n"));
        QCOMPARE(fileText(QStringLiteral("exptype.txt")),
                 QByteArray("cbExpType-b\r\ncbExpType-a\r\n"));
        QCOMPARE(fileText(QStringLiteral("expaytype.txt")),
                 QByteArray("cbExpPayType-a\ncbExpPayType-b\nVoucher\n"));
    }
};

QTEST_MAIN(TestExpenseDetailForm)
#include "tst_expensedetailform.moc"
