#include "data/TdmData.h"
#include "dataset/TClientDataset.h"
#include "platform/DateTime.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBCheckBox.h"
#include "widgets/TDBComboBox.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TDBMemo.h"
#include "widgets/TDBTimeEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// One control of each kind on a to-do row; the lookup lists the categories.
struct Controls {
    explicit Controls(TClientDataset* ds, TClientDataset* categories) {
        auto* form = new QFormLayout(&window);
        form->addRow(name = new TDBEdit(ds, QStringLiteral("TO_TASKNAME")));
        form->addRow(description = new TDBMemo(ds, QStringLiteral("TO_DESCRIPTION")));
        form->addRow(completed = new TDBCheckBox(ds, QStringLiteral("TO_COMPLETED"),
                                                 QStringLiteral("Completed:")));
        form->addRow(category =
                         new TDBComboBox(ds, QStringLiteral("TO_CATEGORY"), TDBComboBox::Editable));
        form->addRow(priority =
                         new TDBComboBox(ds, QStringLiteral("TO_PRIORITY"), TDBComboBox::Fixed));
        priority->setSortedItems({QStringLiteral("2 - MEDIUM"), QStringLiteral("1 - LOW")});
        form->addRow(due = new TDBDateEdit(ds, QStringLiteral("TO_DUEDATE")));
        form->addRow(time = new TDBTimeEdit(ds, QStringLiteral("TO_DUETIME")));
        form->addRow(status = new TDBLookupComboBox(ds, QStringLiteral("TO_STATUS")));
        status->setListSource(categories, QStringLiteral("CA_PK"), QStringLiteral("CA_NAME"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QStringList shown() const {
        return {name->text(),
                description->toPlainText(),
                completed->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"),
                category->currentText(),
                priority->currentText(),
                due->text(),
                time->text(),
                status->currentText()};
    }

    QWidget window;
    TDBEdit* name;
    TDBMemo* description;
    TDBCheckBox* completed;
    TDBComboBox* category;
    TDBComboBox* priority;
    TDBDateEdit* due;
    TDBTimeEdit* time;
    TDBLookupComboBox* status;
};

struct UserChange {
    const char* name;
    const char* field;
    std::function<void(Controls&)> act;
    QVariant stored;
};

const QList<UserChange>& userChanges() {
    static const QList<UserChange> changes{
        {"edit", "TO_TASKNAME",
         [](Controls& c) { QTest::keyClicks(c.name, QStringLiteral("Call")); },
         QStringLiteral("Call")},
        {"memo", "TO_DESCRIPTION",
         [](Controls& c) { QTest::keyClicks(c.description, QStringLiteral("x")); },
         QStringLiteral("x")},
        {"check box", "TO_COMPLETED",
         [](Controls& c) { QTest::keyClick(c.completed, Qt::Key_Space); }, QStringLiteral("Y")},
        {"editable list", "TO_CATEGORY",
         [](Controls& c) { QTest::keyClicks(c.category, QStringLiteral("Home")); },
         QStringLiteral("Home")},
        {"fixed list", "TO_PRIORITY",
         [](Controls& c) { QTest::keyClick(c.priority, Qt::Key_Down); }, QStringLiteral("1 - LOW")},
        {"date", "TO_DUEDATE",
         [](Controls& c) { emit c.due->calendarWidget()->clicked(QDate(2024, 3, 15)); },
         DateTime::encode(2024, 3, 15)},
        {"time", "TO_DUETIME",
         [](Controls& c) {
             c.time->setFocus();
             QTest::keyClicks(c.time, QStringLiteral("0930"));
         },
         DateTime::encode(1899, 12, 30, 9, 30)},
        {"lookup", "TO_STATUS", [](Controls& c) { QTest::keyClick(c.status, Qt::Key_Down); },
         QStringLiteral("{A}")},
    };
    return changes;
}

} // namespace

class TestBoundControls : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<TClientDataset> m_categories;

    static std::unique_ptr<TClientDataset> todo(const QString& where) {
        auto ds = std::make_unique<TClientDataset>();
        ds->setCommandText(QStringLiteral("SELECT * FROM TODOLIST WHERE ") + where +
                           QStringLiteral(" ORDER BY TO_PK"));
        ds->setUpdateTable(QStringLiteral("TODOLIST"), QStringLiteral("TO_PK"));
        ds->open();
        return ds;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void init() {
        m_program = std::make_unique<ProgramFixture>();
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{A}', 'Alpha')"));
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{B}', 'Beta')"));
        TestSql::exec(
            QStringLiteral("INSERT INTO TODOLIST (TO_PK, TO_TASKNAME, TO_DESCRIPTION, "
                           "TO_COMPLETED, TO_CATEGORY, TO_PRIORITY, TO_DUEDATE, TO_DUETIME, "
                           "TO_STATUS) VALUES ('{T}', 'Ring', 'Twice', 'Y', 'Work', "
                           "'2 - MEDIUM', '2024-05-06', '14:45:00', '{B}')"));
        TestSql::exec(QStringLiteral("INSERT INTO TODOLIST (TO_PK) VALUES ('{U}')"));
        m_categories = std::make_unique<TClientDataset>();
        m_categories->setCommandText(QStringLiteral("SELECT * FROM CATEGORIES ORDER BY CA_NAME"));
        m_categories->open();
    }

    void cleanup() {
        m_categories.reset();
        m_program.reset();
    }

    // The controls show the current row without editing it; a row of nulls shows
    // blanks; fields set in code show at once and a cancel shows the row again.
    void showTheRow() {
        auto ds = todo(QStringLiteral("1 = 1"));
        Controls c(ds.get(), m_categories.get());
        const QStringList full{"Ring",       "Twice",      "ticked", "Work",
                               "2 - MEDIUM", "06/05/2024", "14:45",  "Beta"};
        QCOMPARE(c.shown(), full);
        QCOMPARE(ds->state(), TClientDataset::State::Browse);

        ds->next();
        QCOMPARE(c.shown(), QStringList({"", "", "unticked", "", "", " ", "", ""}));
        QCOMPARE(ds->state(), TClientDataset::State::Browse);

        ds->prior();
        ds->edit();
        ds->setValue(QStringLiteral("TO_TASKNAME"), QStringLiteral("Write"));
        ds->setValue(QStringLiteral("TO_COMPLETED"), QStringLiteral("N"));
        ds->setValue(QStringLiteral("TO_DUEDATE"), 0.0);
        ds->setValue(QStringLiteral("TO_STATUS"), QStringLiteral("{A}"));
        QCOMPARE(c.name->text(), QStringLiteral("Write"));
        QVERIFY(!c.completed->isChecked());
        QCOMPARE(c.due->text(), QStringLiteral(" "));
        QCOMPARE(c.status->currentText(), QStringLiteral("Alpha"));
        ds->cancel();
        QCOMPARE(c.shown(), full);
    }

    void firstUserChangeStartsInsert_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < userChanges().size(); ++i)
            QTest::newRow(userChanges()[i].name) << i;
    }

    // On an empty dataset the user's first change of any control starts a new row
    // holding that value; on a row it starts editing that row.
    void firstUserChangeStartsInsert() {
        QFETCH(int, index);
        const UserChange& change = userChanges()[index];
        auto empty = todo(QStringLiteral("1 = 0"));
        Controls c(empty.get(), m_categories.get());
        change.act(c);
        QCOMPARE(empty->state(), TClientDataset::State::Insert);
        QCOMPARE(empty->value(QLatin1String(change.field)), change.stored);

        auto row = todo(QStringLiteral("TO_PK = '{U}'"));
        Controls d(row.get(), m_categories.get());
        change.act(d);
        QCOMPARE(row->state(), TClientDataset::State::Edit);
        row->post();
        QCOMPARE(row->value(QLatin1String(change.field)), change.stored);
    }

    // A blank date is 0; Delete blanks a date and typing fills it again, as do
    // the arrow keys (from today, not from the blank's day 0); years always have
    // four digits; a blank calendar opens on the current month.
    void dateEdit() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // M/d/yy
        auto ds = todo(QStringLiteral("TO_PK = '{T}'"));
        TDBDateEdit due(ds.get(), QStringLiteral("TO_DUEDATE"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QCOMPARE(due.displayFormat(), QStringLiteral("M/d/yyyy"));
        QCOMPARE(due.text(), QStringLiteral("5/6/2024"));
        due.show();
        QVERIFY(QTest::qWaitForWindowExposed(&due));
        QTest::keyClick(&due, Qt::Key_Delete);
        QCOMPARE(due.text(), QStringLiteral(" "));
        QCOMPARE(ds->state(), TClientDataset::State::Edit);
        QCOMPARE(ds->value(QStringLiteral("TO_DUEDATE")), QVariant(0.0));
        QTest::keyClicks(&due, QStringLiteral("3152024"));
        QCOMPARE(ds->value(QStringLiteral("TO_DUEDATE")), QVariant(DateTime::encode(2024, 3, 15)));
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(&due, Qt::Key_Delete);
            QTest::keyClick(&due, key);
            QCOMPARE(due.date(), QDate::currentDate());
        }
        QTest::keyClick(&due, Qt::Key_Delete);

        QTest::mouseClick(&due, Qt::LeftButton, {}, QPoint(due.width() - 4, due.height() / 2));
        QCalendarWidget* calendar = due.calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearShown(), QDate::currentDate().year());
        QCOMPARE(calendar->monthShown(), QDate::currentDate().month());
        calendar->window()->hide();
    }

    // Reloading the lookup's list keeps the shown choice and edits nothing;
    // moving the editable list's items changes nothing either.
    void reloadingItemsIsNoChange() {
        auto ds = todo(QStringLiteral("TO_PK = '{T}'"));
        Controls c(ds.get(), m_categories.get());
        TestSql::exec(
            QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{0}', 'Aardvark')"));
        m_categories->refresh();
        QCOMPARE(c.status->count(), 3);
        QCOMPARE(c.status->itemText(0), QStringLiteral("Aardvark"));
        QCOMPARE(c.status->currentText(), QStringLiteral("Beta"));

        c.category->setSortedItems({QStringLiteral("beta"), QStringLiteral("Alpha")});
        c.category->addSortedItem(QStringLiteral("Gamma"));
        c.category->addSortedItem(QStringLiteral("ALPHA 2"));
        QCOMPARE(c.category->items(), QStringList({"Alpha", "ALPHA 2", "beta", "Gamma"}));
        QCOMPARE(c.category->currentText(), QStringLiteral("Work"));
        QCOMPARE(ds->state(), TClientDataset::State::Browse);
    }

    // What is typed is kept as typed, also where an item differs from it only
    // in letter case, whether the box is left or Enter is pressed.
    void typedTextIsKeptAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("other case, left") << "IN PROGRESS" << int(Qt::Key_Tab);
        QTest::newRow("other case, Enter") << "In Progress" << int(Qt::Key_Return);
        QTest::newRow("an item, left") << "in progress" << int(Qt::Key_Tab);
    }

    void typedTextIsKeptAsTyped() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        auto ds = todo(QStringLiteral("TO_PK = '{U}'"));
        Controls c(ds.get(), m_categories.get());
        c.category->setSortedItems({QStringLiteral("Home"), QStringLiteral("in progress")});
        c.category->setFocus();
        QTest::keyClicks(c.category, typed);
        QTest::keyClick(c.category, Qt::Key(key));
        QCOMPARE(c.category->currentText(), typed);
        QCOMPARE(ds->value(QStringLiteral("TO_CATEGORY")), QVariant(typed));
    }

    // Lists are plain files, so an item may be longer than its column holds: it
    // is cut where the column ends when picked (here a column without a character
    // set, counting bytes), shown so, and the row saves.
    void pickedItemIsCutToItsColumn() {
        TestSql::exec(
            QStringLiteral("ALTER TABLE TODOLIST ADD TO_PLACE VARCHAR(8) CHARACTER SET NONE"));
        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM TODOLIST WHERE TO_PK = '{U}'"));
        ds.setUpdateTable(QStringLiteral("TODOLIST"), QStringLiteral("TO_PK"));
        TDBComboBox place(&ds, QStringLiteral("TO_PLACE"), TDBComboBox::Editable);
        place.setSortedItems({QStringLiteral("Basel"), QStringLiteral("Zürich-Oerlikon")});
        ds.open();
        place.show();
        QVERIFY(QTest::qWaitForWindowExposed(&place));
        QTest::keyClick(&place, Qt::Key_Down);
        QCOMPARE(place.currentText(), QStringLiteral("Zürich-"));
        QCOMPARE(ds.value(QStringLiteral("TO_PLACE")), QVariant(QStringLiteral("Zürich-")));
        ds.post();
        QCOMPARE(ds.applyUpdates(0), 0);
        QCOMPARE(
            TestSql::column(QStringLiteral("SELECT TO_PLACE FROM TODOLIST WHERE TO_PK = '{U}'")),
            QStringList{QStringLiteral("Zürich-")});
    }

    // A paste longer than the column is cut or refused, and the field says its
    // limit there and then.
    void theLimitIsShownAsThePasteReachesIt_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        QTest::newRow("characters")
            << "TO_TASKNAME" << QString(10000, QLatin1Char('a')) << QString(50, QLatin1Char('a'))
            << "This field holds at most 50 characters.";
        // Cut at eight characters, the text would still take nine bytes.
        QTest::newRow("bytes") << "TO_PLACE"
                               << "Zürich-Oerlikon"
                               << ""
                               << "This field holds at most 8 bytes";
    }
    void theLimitIsShownAsThePasteReachesIt() {
        QFETCH(QString, column);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        TestSql::exec(
            QStringLiteral("ALTER TABLE TODOLIST ADD TO_PLACE VARCHAR(8) CHARACTER SET NONE"));
        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM TODOLIST WHERE 1 = 0"));
        ds.setUpdateTable(QStringLiteral("TODOLIST"), QStringLiteral("TO_PK"));
        TDBEdit edit(&ds, column);
        ds.open();
        ds.append();
        edit.show();
        edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), kept);
        QTRY_VERIFY2(QToolTip::isVisible() && QToolTip::text().startsWith(shown),
                     qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // Widths are read once per connection; a connection opened anew (as after a
    // restore, maybe on a file of another release) reads them again.
    void widthsAreReadAgainOnANewConnection() {
        TClientDataset ds;
        ds.setCommandText(QStringLiteral("SELECT * FROM TODOLIST"));
        ds.setUpdateTable(QStringLiteral("TODOLIST"), QStringLiteral("TO_PK"));
        TDBEdit name(&ds, QStringLiteral("TO_TASKNAME"));
        ds.open();
        QCOMPARE(name.maxLength(), 50);
        ds.close();
        TestSql::exec(QStringLiteral("ALTER TABLE TODOLIST ALTER TO_TASKNAME TYPE VARCHAR(80)"));
        QSqlDatabase db = dmData->Connection();
        db.close();
        QVERIFY(db.open());
        ds.open();
        QCOMPARE(name.maxLength(), 80);
    }

    // A single-line edit has the tool-tip background while it has the focus,
    // also when its window, activated again, tells it of the focus twice.
    void focusColour() {
        auto ds = todo(QStringLiteral("1 = 0"));
        Controls c(ds.get(), m_categories.get());
        c.description->setFocus();
        const QColor normal = c.name->palette().color(QPalette::Base);
        const QColor tip = c.name->palette().color(QPalette::ToolTipBase);
        QVERIFY(normal != tip);
        c.name->setFocus();
        QTRY_COMPARE(c.name->palette().color(QPalette::Base), tip);
        QFocusEvent again(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(c.name, &again);
        QCOMPARE(c.name->palette().color(QPalette::Base), tip);
        c.description->setFocus();
        QTRY_COMPARE(c.name->palette().color(QPalette::Base), normal);
    }
};

QTEST_MAIN(TestBoundControls)
#include "tst_boundcontrols.moc"
