/*
 * Tests a data-bound positive-number edit on the rate column of a timesheet row. Before each test,
 * init makes a fresh program fixture and inserts two rows, one with a null rate and one with a
 * rate of 80. open then reads one of them into a dataset and shows the edit with a second line
 * edit that only serves to take focus away. Each test types keys and checks the dataset's state
 * and stored rate, or checks the edit's text or colour. cleanup frees the window first, then the
 * dataset, then the fixture, so the edit goes before the dataset it is bound to.
 */
#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TBTKDBPosFloatEdit.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestBTKDBPosFloatEdit : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    // Owns the dataset the edit is bound to; each call to open replaces it.
    std::unique_ptr<TClientDataset> m_dataset;
    std::unique_ptr<QWidget> m_window;
    // Both widgets are children of m_window, so these pointers no longer point at anything once
    // the window is reset.
    TBTKDBPosFloatEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;

    // The rate edit on one timesheet row (none for an empty key) in a shown window.
    void open(const QString& key) {
        // The key is placed into the query text as given; an empty key matches no row, so the
        // dataset opens empty.
        m_dataset = std::make_unique<TClientDataset>();
        m_dataset->setCommandText(
            QStringLiteral("SELECT * FROM TIMESHEET WHERE TS_PK = '%1'").arg(key));
        m_dataset->setUpdateTable(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"));
        m_dataset->open();
        m_window = std::make_unique<QWidget>();
        m_edit = new TBTKDBPosFloatEdit(m_dataset.get(), QStringLiteral("TS_RATE"), m_window.get());
        m_other = new QLineEdit(m_window.get());
        // Places the second edit below the first so the two do not overlap.
        m_other->move(0, 40);
        m_window->show();
        // A failure here returns from open only; the calling test still carries on after it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Reads the field on the dataset's current row; it stays null for the '{NULL}' row until
    // something is written.
    QVariant rate() const { return m_dataset->value(QStringLiteral("TS_RATE")); }

private slots:
    // Runs before every test function and every data row, so each one starts from the same two
    // rows.
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        TestSql::exec(
            QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_RATE) VALUES ('{NULL}', NULL)"));
        TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_RATE) VALUES ('{80}', 80)"));
    }

    void cleanup() {
        m_window.reset();
        m_dataset.reset();
        m_program.reset();
    }

    // The typed keys replace the selected text; the expected value is only compared when the state
    // is not Browse.
    void keysAndEditing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<TClientDataset::State>("state");
        QTest::addColumn<QVariant>("value");

        const auto browse = TClientDataset::State::Browse;
        // Typing 5 over the selected 0.00 puts the row in Edit and stores 5.0.
        QTest::newRow("digit edits") << "{NULL}"
                                     << "5" << TClientDataset::State::Edit << QVariant(5.0);
        QTest::newRow("digit on an empty dataset inserts")
            << ""
            << "7" << TClientDataset::State::Insert << QVariant(7.0);
        // A lone separator leaves the dataset in Browse, so its invalid QVariant is never
        // compared.
        QTest::newRow("separator does not edit") << "{NULL}"
                                                 << "." << browse << QVariant();
        QTest::newRow("separator, then a digit edits")
            << "{NULL}"
            << ".5" << TClientDataset::State::Edit << QVariant(0.5);
    }

    void keysAndEditing() {
        QFETCH(QString, key);
        QFETCH(QString, keys);
        QFETCH(TClientDataset::State, state);
        QFETCH(QVariant, value);
        open(key);
        // A null rate and an empty dataset both show 0.00; only the '{80}' row shows 80.00.
        QCOMPARE(m_edit->text(),
                 key == QLatin1String("{80}") ? QStringLiteral("80.00") : QStringLiteral("0.00"));
        m_edit->setFocus();
        // Selecting all first makes the keys replace the shown text instead of being added to it.
        m_edit->selectAll();
        QTest::keyClicks(m_edit, keys);
        QCOMPARE(m_dataset->state(), state);
        if (state != TClientDataset::State::Browse)
            QCOMPARE(rate(), value);
    }

    // A change made before the row is being edited is not lost when it then is.
    void earlierChangeWrittenWhenEditingStarts() {
        open(QStringLiteral("{80}"));
        m_edit->setFocus();
        m_edit->selectAll();
        // Backspace over the whole of 80.00 empties the text but, as checked next, leaves the row
        // in Browse.
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(m_dataset->state(), TClientDataset::State::Browse);
        // Starting the edit afterwards writes the emptied text as 0.0, and the post that follows
        // keeps it.
        m_dataset->edit();
        QCOMPARE(rate(), QVariant(0.0));
        m_dataset->post();
        QCOMPARE(rate(), QVariant(0.0));
        m_other->setFocus();
        QCOMPARE(m_edit->text(), QStringLiteral("0.00"));
    }

    // By default the focus colour equals the palette's ToolTipBase; gaining focus sets Base to it,
    // and losing focus restores the Base that was there before.
    void focusColour() {
        open(QStringLiteral("{80}"));
        // Focus goes away first, so the colour recorded as normal is the unfocused Base.
        m_other->setFocus();
        const QColor normal = m_edit->palette().color(QPalette::Base);
        QCOMPARE(m_edit->FocusColor(), m_edit->palette().color(QPalette::ToolTipBase));
        m_edit->setFocus();
        QCOMPARE(m_edit->palette().color(QPalette::Base), m_edit->FocusColor());
        m_other->setFocus();
        QCOMPARE(m_edit->palette().color(QPalette::Base), normal);
        // An invalid colour turns the change off: gaining focus then leaves Base as it was.
        m_edit->setFocusColor(QColor());
        m_edit->setFocus();
        QCOMPARE(m_edit->palette().color(QPalette::Base), normal);
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestBTKDBPosFloatEdit)
#include "tst_btkdbposfloatedit.moc"
