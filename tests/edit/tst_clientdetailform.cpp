#include "support/ModalQueue.h"

#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TClientDetailForm.h"
#include "platform/Clock.h"
#include "support/DialogDriver.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

const QDateTime Now(QDate(2026, 12, 9), QTime(10, 20, 30));

// The client rows, each as column=value texts of the columns asked for.
QStringList clients(const QStringList& columns) {
    QSqlQuery q(dmData->Connection());
    if (!q.exec(QStringLiteral("SELECT * FROM CLIENT ORDER BY CL_NAME")))
        qFatal("no clients");
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (const QString& column : columns)
            values << column + QLatin1Char('=') + q.value(column).toString();
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

class TestClientDetailForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        Clock::setFixed(Now);
    }

    void cleanup() {
        Clock::useSystemTime();
        m_program.reset();
    }

    // Every control writes its own column; the key and both stamps are set.
    void aNewClientIsSavedWithEveryField() {
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            QCOMPARE(d.focusWidget(), child<QWidget>(d, "DBAdvEdit1"));
            QCOMPARE(child<QTabWidget>(d, "JvPageControl1")->currentIndex(), 0);
            const char* edits[] = {"DBAdvEdit1", "DBAdvEdit2",  "DBAdvEdit3", "DBAdvEdit4",
                                   "DBAdvEdit5", "DBAdvEdit6",  "DBAdvEdit7", "DBAdvEdit8",
                                   "DBAdvEdit9", "DBAdvEdit10", "DBAdvEdit11"};
            for (const char* name : edits)
                type(d, name, QLatin1String(name).mid(9));
            type(d, "ClientTaxNumber", QStringLiteral("DE 811 907 980"));
            type(d, "ClientCurrency", QStringLiteral("CHF"));
            child<QTabWidget>(d, "JvPageControl1")->setCurrentIndex(1);
            type(d, "DBMemo1", QStringLiteral("Pays late"));
            press(d, "BitBtn1");
        });
        TClientDetailForm form;
        QVERIFY(form.AddRecord());
        QCOMPARE(
            clients({"CL_PK", "CL_NAME", "CL_CONTACT", "CL_EMAIL", "CL_ADDRESSLINE1",
                     "CL_ADDRESSLINE2", "CL_SUBURB", "CL_POSTCODE", "CL_STATE", "CL_FAX",
                     "CL_PHONE", "CL_MOBILE", "CL_TAXNUMBER", "CL_CURRENCY", "CL_NOTES",
                     "CL_CREATEDATE", "CL_UPDATEDATE"}),
            QStringList{QStringLiteral("CL_PK=%1 CL_NAME=1 CL_CONTACT=2 CL_EMAIL=3 "
                                       "CL_ADDRESSLINE1=4 CL_ADDRESSLINE2=5 CL_SUBURB=6 "
                                       "CL_POSTCODE=7 CL_STATE=8 CL_FAX=9 CL_PHONE=10 "
                                       "CL_MOBILE=11 CL_TAXNUMBER=DE 811 907 980 CL_CURRENCY=CHF "
                                       "CL_NOTES=Pays late "
                                       "CL_CREATEDATE=2026-12-09T10:20:30.000 "
                                       "CL_UPDATEDATE=2026-12-09T10:20:30.000")
                            .arg(form.RecordKey())});
    }

    // The options' rate from the first keystroke, unless the user types another.
    void aNewClientStartsWithTheDefaultRate_data() {
        QTest::addColumn<QString>("typedRate");
        QTest::addColumn<double>("stored");
        QTest::newRow("rate untouched") << QString() << 42.5;
        QTest::newRow("rate typed") << "75" << 75.0;
    }

    void aNewClientStartsWithTheDefaultRate() {
        QFETCH(QString, typedRate);
        QFETCH(double, stored);
        options->DefaultRate = 42.5;
        ModalQueue dialogs;
        dialogs.add([typedRate](QDialog& d) {
            type(d, "DBAdvEdit1", QStringLiteral("Acme"));
            QCOMPARE(child<QLineEdit>(d, "DefaultRate")->text(), QStringLiteral("42.50"));
            type(d, "DBAdvEdit2", QStringLiteral("Jo"));
            if (!typedRate.isEmpty()) {
                child<QLineEdit>(d, "DefaultRate")->selectAll();
                type(d, "DefaultRate", typedRate);
            }
            press(d, "BitBtn1");
        });
        TClientDetailForm form;
        QVERIFY(form.AddRecord());
        QSqlQuery q(dmData->Connection());
        QVERIFY(q.exec(QStringLiteral("SELECT CL_DEFAULTRATE FROM CLIENT")) && q.next());
        QCOMPARE(q.value(0).toDouble(), stored);
    }

    void aClientWithoutNameOrContactIsNotSaved_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("currency");
        QTest::newRow("neither, summary")
            << QString() << QString() << true
            << "Client Name must be specified.\nContact Name must be specified." << QString();
        QTest::newRow("no contact, summary")
            << "Acme" << QString() << true << "Contact Name must be specified." << QString();
        QTest::newRow("no name, no summary")
            << QString() << "Jo" << false
            << LoadStr(16) + QStringLiteral("\n\nClient Name must be specified.") << QString();
        QTest::newRow("a currency that is none")
            << "Acme"
            << "Jo" << true
            << "\"E1R\" is not a currency: give its ISO 4217 code, three letters A to Z such as "
               "EUR, USD or GBP."
            << "e1r";
    }

    void aClientWithoutNameOrContactIsNotSaved() {
        QFETCH(QString, name);
        QFETCH(QString, contact);
        QFETCH(bool, summary);
        QFETCH(QString, message);
        QFETCH(QString, currency);
        options->ShowErrorSummary = summary;
        MessageQueue boxes;
        ModalQueue dialogs;
        dialogs.add([&](QDialog& d) {
            type(d, "DBAdvEdit3", QStringLiteral("jo@acme.example"));
            type(d, "DBAdvEdit1", name);
            type(d, "DBAdvEdit2", contact);
            type(d, "ClientCurrency", currency);
            boxes.answer(OkButton);
            press(d, "BitBtn1");
            QVERIFY(d.isVisible());
            boxes.answer(YesButton); // to let the changes go
            press(d, "BitBtn3");
        });
        TClientDetailForm form;
        QVERIFY(!form.AddRecord());
        QCOMPARE(boxes.texts(), (QStringList{message, LoadStr(10)}));
        QCOMPARE(boxes.shown()[0].kind, summary ? MessageKind::Information : MessageKind::Error);
        QCOMPARE(clients({"CL_PK"}), QStringList());
    }

    // The stored rate with two decimals; a change touches only its column and
    // the update stamp. A name longer than its column cannot be typed.
    void anExistingClientIsShownAndChanged() {
        QSqlQuery q(dmData->Connection());
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CONTACT, CL_DEFAULTRATE, CL_CREATEDATE, "
            "CL_UPDATEDATE) VALUES ('{C}', 'Acme', 'Jo', 37.5, '2025-01-02 03:04:05', "
            "'2025-01-02 03:04:05')")));
        ModalQueue dialogs;
        dialogs.add([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Record"));
            QCOMPARE(child<QLineEdit>(d, "DefaultRate")->text(), QStringLiteral("37.50"));
            QCOMPARE(child<QLineEdit>(d, "DBAdvEdit1")->maxLength(), 100);
            type(d, "DBAdvEdit2", QString(120, QLatin1Char('x')));
            press(d, "BitBtn1");
        });
        TClientDetailForm form;
        QVERIFY(form.EditRecord(QStringLiteral("{C}")));
        QCOMPARE(clients({"CL_PK", "CL_NAME", "CL_CONTACT", "CL_DEFAULTRATE", "CL_CREATEDATE",
                          "CL_UPDATEDATE"}),
                 QStringList{QStringLiteral("CL_PK={C} CL_NAME=Acme CL_CONTACT=Jo") +
                             QString(98, QLatin1Char('x')) +
                             QStringLiteral(" CL_DEFAULTRATE=37.5 "
                                            "CL_CREATEDATE=2025-01-02T03:04:05.000 "
                                            "CL_UPDATEDATE=2026-12-09T10:20:30.000")});
    }
};

QTEST_MAIN(TestClientDetailForm)
#include "tst_clientdetailform.moc"
