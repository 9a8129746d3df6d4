#include "support/ListPageDriver.h"
#include "support/ModalQueue.h"

#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "dataset/RecordKey.h"
#include "dataset/TClientDataset.h"
#include "lists/ListGridSettings.h"
#include "lists/TListCategoriesFrame.h"
#include "lists/TListClientsFrame.h"
#include "lists/TListTimesheetsFrame.h"
#include "platform/ProgramFolder.h"
#include "reports/ReportPreview.h"
#include "support/FullDevice.h"
#include "support/MessageQueue.h"
#include "support/OtherPerson.h"
#include "support/ProgramFixture.h"
#include "support/ReportTexts.h"
#include "support/TestProgramFolder.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TValidators.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

template <class T> T* child(QObject& parent, const char* name) {
    T* object = parent.findChild<T*>(QLatin1String(name));
    if (!object)
        qFatal("no %s", name);
    return object;
}

void trigger(QWidget& page, const char* action) {
    child<QAction>(page, action)->trigger();
}

void type(QWidget& w, const QString& text) {
    w.setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QTableView* grid(QWidget& page) {
    return child<QTableView>(page, "DBAdvStringGrid1");
}

// The texts of one grid column, top to bottom.
QStringList shown(QWidget& page, int column = 0) {
    return ListColumnTexts(page, column);
}

void clickTitle(QWidget& page, int column) {
    QHeaderView* titles = grid(page)->horizontalHeader();
    emit titles->sectionClicked(column);
}

// The clients list with a check on the search box that refuses names from Z on.
class CheckedClients : public TListClientsFrame {
protected:
    explicit CheckedClients(QWidget* parent) : TListClientsFrame(parent) {
        Validators->Add(new TCustomValidator(
            ClientName, QStringLiteral("Not from Z on."),
            [this](TCustomValidator&) { return !ClientName->text().startsWith(u'Z'); }));
    }
    friend class TBaseListFrame;
};

void search(QWidget& page, const QString& name) {
    auto* box = child<QLineEdit>(page, "ClientName");
    box->clear();
    type(*box, name);
    trigger(page, "FindAction");
}

} // namespace

namespace {

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestListPages : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_fixture;
    QStringList m_statements;

    void exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(dmData->Connection());
        QVERIFY2(query.prepare(sql), qPrintable(sql));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        QVERIFY2(query.exec(), qPrintable(sql));
    }

    QString addCategory(const QString& name) {
        const QString key = NewRecordKey();
        exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE, CA_DESCRIPTION) "
                            "VALUES (?, ?, 'Y', ?)"),
             {key, name, QStringLiteral("About ") + name});
        return key;
    }

    void addTimesheet(const QString& categoryKey) {
        exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CA) VALUES (?, ?)"),
             {NewRecordKey(), categoryKey});
    }

    QString addClient(const QString& name) {
        const QString key = NewRecordKey();
        exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CONTACT) VALUES (?, ?, ?)"),
             {key, name, QStringLiteral("Contact of ") + name});
        return key;
    }

    // A project of the client with as many timesheets.
    void addProject(const QString& clientKey, int timesheets) {
        const QString project = NewRecordKey();
        exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES (?, ?, 'Work')"),
             {project, clientKey});
        for (int i = 0; i < timesheets; ++i)
            exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR) VALUES (?, ?, ?)"),
                 {NewRecordKey(), clientKey, project});
    }

    int count(const QString& sql) {
        QSqlQuery query(dmData->Connection());
        query.exec(sql);
        return query.next() ? query.value(0).toInt() : -1;
    }

private slots:
    void init() {
        m_fixture = std::make_unique<ProgramFixture>();
        TimerActive = false;
        m_statements.clear();
        connect(dmData, &TdmData::statementRun, this,
                [this](const QString& sql) { m_statements << sql; });
    }

    void cleanup() {
        TimerActive = false;
        m_fixture.reset();
    }

    // The server breaks the connection off while a long list comes in: the rows
    // read stay, the loss is said in words, and once the person agrees the
    // program connects again and reads the whole list anew. Answered No, the
    // list says it is incomplete at its count and total, and its export and
    // print refuse until it is read again.
    void connectionLostWhileTheRowsComeIn_data() {
        QTest::addColumn<bool>("connectAgain");
        QTest::newRow("connected again") << true;
        QTest::newRow("left incomplete") << false;
    }
    void connectionLostWhileTheRowsComeIn() {
        QFETCH(bool, connectAgain);
        if (TestProgramFolder::serverFolder().isEmpty())
            QSKIP("Needs the test server (scripts/test-server.sh).");
        constexpr int Rows = 50000;
        exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')"));
        exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('{P}', '{C}', "
                            "'Site')"));
        exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME) VALUES ('{K}', 'Design')"));
        {
            // Run as it stands: a prepared statement would take ":I" for a parameter.
            QSqlQuery fill(dmData->Connection());
            QVERIFY2(
                fill.exec(
                    QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                        "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE) VALUES "
                        "(UUID_TO_CHAR(GEN_UUID()), '{C}', '{P}', '{K}', CURRENT_TIMESTAMP); "
                        "I = I + 1; END END")
                        .arg(Rows)),
                qPrintable(fill.lastError().text()));
        } // the statement's transaction commits as it goes
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")), Rows);
        OtherPerson server(dmData->Connection());
        MessageQueue messages;
        messages.answer(connectAgain ? YesButton : NoAnswerButton);
        auto page = OpenListPage<TListTimesheetsFrame>();
        auto* rows = page->findChild<TClientDataset*>(QStringLiteral("ListDataset"));
        QVERIFY(rows->active());
        QVERIFY(rows->recordCount() < Rows);
        server.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                   "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
        QTRY_COMPARE(messages.shown().size(), 1);
        const QString told = messages.shown().first().text;
        QVERIFY2(told.startsWith(QLatin1String("Not every row of the list could be read.")) &&
                     told.contains(
                         ConnectionFaultText(ConnectionFault::Lost, ProgramDatabase().location)) &&
                     told.contains(QLatin1String("Connect to the database again?")),
                 qPrintable(told));
        if (connectAgain) {
            QTRY_COMPARE(rows->recordCount(), Rows);
            QVERIFY(!rows->cutShort());
            return;
        }
        QVERIFY(rows->cutShort() && rows->recordCount() < Rows);
        QVERIFY2(child<QLabel>(*page, "RecordCountLabel")
                     ->text()
                     .endsWith(QLatin1String(" (incomplete)")),
                 qPrintable(child<QLabel>(*page, "RecordCountLabel")->text()));
        const QString total = child<QLabel>(*page, "StatusPanel1")->text();
        QVERIFY2(total.startsWith(QLatin1String("Total Duration: ")) &&
                     total.endsWith(QLatin1String("(incomplete: not every row was read)")),
                 qPrintable(total));
        messages.answer(OkButton);
        messages.answer(OkButton);
        trigger(*page, "ExportAction");
        trigger(*page, "PrintListAction");
        QCOMPARE(messages.texts().mid(1),
                 (QStringList{QStringLiteral("Not every row of the list could be read: an export "
                                             "would leave the rest out. Refresh the list, then "
                                             "try again."),
                              QStringLiteral("Not every row of the list could be read: a report "
                                             "would leave the rest out. Refresh the list, then "
                                             "try again.")}));
    }

    // An empty result leaves the list closed; a record saved through New opens it.
    void emptyListOpensOnNewRecord() {
        auto page = OpenListPage<TListCategoriesFrame>();
        auto* rows = child<TClientDataset>(*page, "ListDataset");
        QVERIFY(!rows->active());
        QCOMPARE(grid(*page)->model()->rowCount(), 0);
        QCOMPARE(grid(*page)->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Category"));

        ModalQueue modals;
        modals.add([](QDialog& d) {
            type(*child<QWidget>(d, "DBAdvEdit1"), QStringLiteral("Design"));
            QTest::mouseClick(child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
        });
        trigger(*page, "NewAction");
        QVERIFY(rows->active());
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Design")});
        QCOMPARE(rows->asString(QStringLiteral("CA_NAME")), QStringLiteral("Design"));
    }

    // Edit, Delete and Print on a closed list tell the user and change nothing.
    void closedListCommands() {
        auto page = OpenListPage<TListCategoriesFrame>();
        MessageQueue messages;
        for (int i = 0; i < 2; ++i)
            messages.answer(OkButton);
        trigger(*page, "EditAction");
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(),
                 (QStringList{QStringLiteral("The list is empty: there is no record to edit."),
                              QStringLiteral("The list is empty: there is no record to delete.")}));
        QVERIFY(m_statements.isEmpty());
    }

    // Find without a criterion warns and leaves the rows as they were; Reset on
    // a closed list loads it again.
    void findWithoutCriterion() {
        addCategory(QStringLiteral("Design"));
        auto page = OpenListPage<TListCategoriesFrame>();
        trigger(*page, "actSearch");
        MessageQueue messages;
        messages.answer(OkButton);
        trigger(*page, "FindAction");
        QCOMPARE(messages.texts(), QStringList{LoadStr(17)});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Design")});
    }

    void searchBoxToggles() {
        auto page = OpenListPage<TListCategoriesFrame>();
        page->show();
        auto* box = child<QGroupBox>(*page, "SearchBox");
        QVERIFY(!box->isVisible());
        trigger(*page, "actSearch");
        QVERIFY(box->isVisible());
        trigger(*page, "actSearch");
        QVERIFY(!box->isVisible());
    }

    // Ascending, descending, ascending again; the last sort orders the next load,
    // also in a page made afresh (as after a restart).
    void titleClicksSortAndAreRemembered() {
        for (const char* name : {"beta", "Alpha", "gamma"})
            addCategory(QLatin1String(name));
        {
            auto page = OpenListPage<TListCategoriesFrame>();
            QCOMPARE(shown(*page), (QStringList{"Alpha", "beta", "gamma"}));
            clickTitle(*page, 0);
            QCOMPARE(shown(*page), (QStringList{"Alpha", "beta", "gamma"}));
            clickTitle(*page, 0);
            QCOMPARE(shown(*page), (QStringList{"gamma", "beta", "Alpha"}));
            QSettings ini(ListGridSettings::FileName(), QSettings::IniFormat);
            QCOMPARE(ini.value(QStringLiteral("ListCategories/SortField")).toString(),
                     QStringLiteral("CA_NAME"));
            QCOMPARE(ini.value(QStringLiteral("ListCategories/SortOrder")).toString(),
                     QStringLiteral("DESC"));
            clickTitle(*page, 0);
            QCOMPARE(shown(*page), (QStringList{"Alpha", "beta", "gamma"}));
            clickTitle(*page, 0);
        }
        auto again = OpenListPage<TListCategoriesFrame>();
        QCOMPARE(shown(*again), (QStringList{"gamma", "beta", "Alpha"}));
        QVERIFY(child<TClientDataset>(*again, "ListDataset")
                    ->commandText()
                    .contains(QStringLiteral("ORDER BY CA_NAME DESC")));
    }

    // On a full disk the layout file stays as it was, and the person is told
    // once why the layout is not kept.
    void layoutOnAFullDisk() {
        addCategory(QStringLiteral("Design"));
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString folder = ProgramFolder();
        SetProgramFolder(device.path());
        OpenListPage<TListCategoriesFrame>().reset(); // writes the layout while there is room
        const QByteArray before = contents(ListGridSettings::FileName());
        QVERIFY(!before.isEmpty());
        {
            MessageQueue boxes;
            boxes.answer(OkButton);
            auto page = OpenListPage<TListCategoriesFrame>();
            device.fill();
            clickTitle(*page, 0);
            page.reset();
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY2(boxes.texts().first().contains(QLatin1String("No space left on device")),
                     qPrintable(boxes.texts().first()));
        }
        device.makeRoom();
        QCOMPARE(contents(ListGridSettings::FileName()), before);
        QCOMPARE(QDir(device.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("listgrid.ini")});
        SetProgramFolder(folder);
    }

    // A stored sort that names no column of the grid is not put into the statement.
    void damagedSortIsIgnored() {
        addCategory(QStringLiteral("Design"));
        {
            QSettings ini(ListGridSettings::FileName(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("ListCategories/SortField"),
                         QStringLiteral("CA_NAME; DELETE FROM CATEGORIES"));
            ini.setValue(QStringLiteral("ListCategories/SortOrder"), QStringLiteral("ASC"));
        }
        auto page = OpenListPage<TListCategoriesFrame>();
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Design")});
        QVERIFY(child<TClientDataset>(*page, "ListDataset")
                    ->commandText()
                    .contains(QStringLiteral("ORDER BY CA_NAME ASC")));
    }

    // The indicator keeps its own width; a stored 80 is the old default and gives it too.
    void indicatorWidth() {
        {
            auto page = OpenListPage<TListCategoriesFrame>();
            QCOMPARE(grid(*page)->verticalHeader()->width(), 16);
        }
        QSettings ini(ListGridSettings::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("ListCategories/Col0")).toInt(), 16);
        QCOMPARE(ini.value(QStringLiteral("ListCategories/Pos0")).toInt(), 0);
        QCOMPARE(ini.value(QStringLiteral("ListCategories/Pos1")).toInt(), 1);
        ini.setValue(QStringLiteral("ListCategories/Col0"), 80);
        ini.sync();
        auto again = OpenListPage<TListCategoriesFrame>();
        QCOMPARE(grid(*again)->verticalHeader()->width(), 16);
    }

    // While the timer runs nothing is deleted and nothing asked; No on the
    // confirmation deletes nothing either.
    void deleteRefusals() {
        addCategory(QStringLiteral("Design"));
        auto page = OpenListPage<TListCategoriesFrame>();
        MessageQueue messages;
        TimerActive = true;
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        TimerActive = false;
        messages.answer(NoAnswerButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), (QStringList{LoadStr(8), LoadStr(7)}));
        QCOMPARE(messages.shown()[0].kind, MessageKind::Warning);
        QCOMPARE(messages.shown()[1].kind, MessageKind::Confirmation);
        QVERIFY(m_statements.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")), 1);
    }

    // A category in use is deleted only after its own warning; its timesheets stay.
    void deleteUsedCategory() {
        const QString used = addCategory(QStringLiteral("Design"));
        addCategory(QStringLiteral("Meetings"));
        addTimesheet(used);
        auto page = OpenListPage<TListCategoriesFrame>();
        auto* rows = child<TClientDataset>(*page, "ListDataset");
        QVERIFY(rows->locate(QStringLiteral("CA_PK"), used));

        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(NoAnswerButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), (QStringList{LoadStr(7), LoadStr(24)}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CATEGORIES")), 2);

        messages.answer(YesButton);
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts().mid(2), (QStringList{LoadStr(7), LoadStr(24), LoadStr(18)}));
        QCOMPARE(messages.shown().last().kind, MessageKind::Information);
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Meetings")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")), 1);
        QCOMPARE(m_statements.filter(QStringLiteral("DELETE")).size(), 1);
        QCOMPARE(
            m_statements.filter(QStringLiteral("DELETE")).first(),
            QStringLiteral("DELETE FROM CATEGORIES\r\nWHERE\r\n (CA_PK = '%1')\r\n").arg(used));
    }

    // Deleting the last row leaves a closed list; an unused category asks once.
    void deleteLastRow() {
        addCategory(QStringLiteral("Design"));
        auto page = OpenListPage<TListCategoriesFrame>();
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), (QStringList{LoadStr(7), LoadStr(18)}));
        QVERIFY(!child<TClientDataset>(*page, "ListDataset")->active());
        QCOMPARE(grid(*page)->model()->rowCount(), 0);
    }

    // The message that the row was deleted shows over a grid that no longer draws it.
    void deletedRowLeavesTheGridBeforeTheMessage() {
        addCategory(QStringLiteral("Design"));
        addCategory(QStringLiteral("Meetings"));
        auto page = OpenListPage<TListCategoriesFrame>();
        MessageQueue messages;
        messages.answer(YesButton);
        bool drawn = false;
        QStringList behind;
        messages.answer(OkButton, [&] {
            drawn = grid(*page)->updatesEnabled();
            behind = shown(*page);
        });
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), (QStringList{LoadStr(7), LoadStr(18)}));
        QVERIFY(drawn);
        QCOMPARE(behind, QStringList{QStringLiteral("Meetings")});
    }

    // The chooser starts with the grid's columns ticked, then offers the fields
    // chosen last on this list, also on a page made after the one that chose
    // them.
    void exportOffersTheLastChoice() {
        addClient(QStringLiteral("Acme"));
        const auto exportFrom = [](QWidget& page, const std::function<void(QListWidget*)>& tick) {
            ModalQueue modals;
            modals.add([&tick](QDialog& chooser) {
                tick(child<QListWidget>(chooser, "SelectFieldsCheckBox"));
                child<QPushButton>(chooser, "SelectButton")->click();
            });
            modals.add([](QDialog& formats) { formats.reject(); });
            trigger(page, "ExportAction");
        };
        {
            auto page = OpenListPage<TListClientsFrame>();
            exportFrom(*page, [](QListWidget* fields) {
                // The grid shows the name, contact, address, phones and email;
                // not the rate, the notes and the dates.
                for (int i = 0; i < fields->count(); ++i)
                    QCOMPARE(fields->item(i)->checkState(), i < 11 ? Qt::Checked : Qt::Unchecked);
                for (int i = 0; i < fields->count(); ++i)
                    fields->item(i)->setCheckState(i == 12 ? Qt::Checked : Qt::Unchecked);
            });
        }
        auto page = OpenListPage<TListClientsFrame>();
        exportFrom(*page, [](QListWidget* fields) {
            for (int i = 0; i < fields->count(); ++i)
                QCOMPARE(fields->item(i)->checkState(), i == 12 ? Qt::Checked : Qt::Unchecked);
        });
    }

    // The search keeps the names that begin with the text, in its letter case; a
    // quote in the text is a quote.
    void clientSearch() {
        for (const char* name : {"Acme", "acme", "Bacme", "O'Brien & Co", "Acorn"})
            addClient(QString::fromUtf8(name));
        auto page = OpenListPage<TListClientsFrame>();
        QCOMPARE(shown(*page).size(), 5);
        search(*page, QStringLiteral("Ac"));
        QCOMPARE(shown(*page), (QStringList{"Acme", "Acorn"}));
        search(*page, QStringLiteral("O'B"));
        QCOMPARE(shown(*page), QStringList{QStringLiteral("O'Brien & Co")});
        search(*page, QStringLiteral("Nobody"));
        QCOMPARE(shown(*page), QStringList());

        MessageQueue messages;
        messages.answer(OkButton);
        search(*page, QString());
        QCOMPARE(messages.texts(), QStringList{LoadStr(17)});
        QCOMPARE(shown(*page), QStringList());

        trigger(*page, "ResetAction");
        QCOMPARE(shown(*page).size(), 5);
    }

    // New Invoice from the clients list bills the client the list is on.
    void newInvoiceForTheCurrentClient() {
        for (const char* name : {"Acme", "Bacme"})
            addClient(QString::fromUtf8(name));
        auto page = OpenListPage<TListClientsFrame>();
        search(*page, QStringLiteral("B"));
        QString billed;
        ModalQueue modals;
        modals.add([&billed](QDialog& d) {
            billed = d.findChild<QComboBox*>(QStringLiteral("Client"))->currentText();
            d.reject();
        });
        trigger(*page, "NewInvoiceAction");
        QCOMPARE(billed, QStringLiteral("Bacme"));
        // Its button has a picture, as every other one of the bar.
        for (QToolButton* button : page->findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->isVisible())
                QVERIFY2(!button->icon().isNull(), qPrintable(button->text()));
        }
    }

    // A failed check marks the box; the next Reset only clears it and the rows
    // found before stay; a Reset after that shows every row again.
    void resetAfterFailedFind() {
        for (const char* name : {"Acme", "Zenith"})
            addClient(QLatin1String(name));
        auto page = OpenListPage<CheckedClients>();
        search(*page, QStringLiteral("Ac"));
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
        search(*page, QStringLiteral("Ze"));
        auto* box = child<QLineEdit>(*page, "ClientName");
        QCOMPARE(child<TErrorProvider>(*page, "ErrorProvider")->Error(box),
                 QStringLiteral("Not from Z on."));
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
        trigger(*page, "ResetAction");
        QVERIFY(box->text().isEmpty());
        QVERIFY(child<TErrorProvider>(*page, "ErrorProvider")->Error(box).isEmpty());
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
        trigger(*page, "ResetAction");
        QCOMPARE(shown(*page), (QStringList{"Acme", "Zenith"}));
    }

    // The client goes with its timesheets and projects, in that order, with one
    // message; another client's rows stay, and so does a timesheet still
    // marked with the client whose project moved to another.
    void clientDeleteCascade() {
        const QString gone = addClient(QStringLiteral("O'Brien"));
        addProject(gone, 2);
        addProject(gone, 3);
        exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL) VALUES (?, ?)"),
             {NewRecordKey(), gone});
        const QString kept = addClient(QStringLiteral("Acme"));
        addProject(kept, 1);
        const QString moved = NewRecordKey();
        exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES (?, ?, 'Moved')"),
             {moved, kept});
        exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR) VALUES ('{STALE}', ?, ?)"),
             {gone, moved});
        auto page = OpenListPage<TListClientsFrame>();
        QVERIFY(child<TClientDataset>(*page, "ListDataset")->locate(QStringLiteral("CL_PK"), gone));
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), (QStringList{LoadStr(7), LoadStr(18)}));
        const QStringList deletes = m_statements.filter(QStringLiteral("DELETE"));
        QCOMPARE(deletes.size(), 4);
        QVERIFY(deletes[0].startsWith(QStringLiteral("DELETE FROM TIMERRUN WHERE (TR_CL = ")));
        QVERIFY(deletes[1].startsWith(QStringLiteral("DELETE FROM TIMESHEET\r\n")));
        QVERIFY(
            deletes[2].startsWith(QStringLiteral("DELETE FROM PROJECT\r\nWHERE\r\n (PR_CL = ")));
        QVERIFY(deletes[3].startsWith(QStringLiteral("DELETE FROM CLIENT\r\nWHERE\r\n (CL_PK = ")));
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PROJECT")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_PK = '{STALE}' "
                                      "AND TS_CL = '") +
                       kept + QLatin1Char('\'')),
                 1);
    }

    // The client's expenses and stored files, and those of its projects that
    // name only the project, keep the client from being deleted: nothing goes.
    void clientDeleteRefusedWhileRecordsReferToIt_data() {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("named");
        QTest::newRow("the client's expense")
            << QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_CL) VALUES ('{EX}', :CLIENT)")
            << QStringLiteral("1 expense.");
        QTest::newRow("its project's expense")
            << QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_PR) SELECT '{EX}', PR_PK FROM "
                              "PROJECT WHERE PR_CL = :CLIENT")
            << QStringLiteral("1 expense.");
        QTest::newRow("its project's stored file")
            << QStringLiteral("INSERT INTO FILESTORAGE (FS_PK, FS_PR) SELECT '{FS}', PR_PK FROM "
                              "PROJECT WHERE PR_CL = :CLIENT")
            << QStringLiteral("1 stored file.");
    }
    void clientDeleteRefusedWhileRecordsReferToIt() {
        QFETCH(QString, insert);
        QFETCH(QString, named);
        const QString client = addClient(QStringLiteral("Acme"));
        addProject(client, 2);
        exec(insert.replace(QStringLiteral(":CLIENT"), QStringLiteral("'%1'").arg(client)));
        auto page = OpenListPage<TListClientsFrame>();
        QVERIFY(
            child<TClientDataset>(*page, "ListDataset")->locate(QStringLiteral("CL_PK"), client));
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY2(messages.texts()[1].startsWith(QStringLiteral("This client still has ") + named),
                 qPrintable(messages.texts()[1]));
        QCOMPARE(m_statements.filter(QStringLiteral("DELETE")), QStringList());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")), 2);
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
    }

    // With a backup asked for before each delete: No makes none, and a backup that
    // fails leaves the record.
    void backupBeforeDelete() {
        addClient(QStringLiteral("Acme"));
        options->ForceBackupBeforeDelete = true;
        // A file where the folder should be: no backup can be written there.
        options->BackupLocation = m_fixture->folder().path() + QStringLiteral("quorvane.xml/");
        auto page = OpenListPage<TListClientsFrame>();
        MessageQueue messages;
        messages.answer(NoAnswerButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.texts(), QStringList{LoadStr(7)});

        messages.answer(YesButton);
        messages.answer(OkButton);
        trigger(*page, "DeleteAction");
        QCOMPARE(messages.shown().size(), 3);
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QVERIFY(messages.texts().last().startsWith(
            QStringLiteral("The database could not be backed up.")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CLIENT")), 1);
        QCOMPARE(shown(*page), QStringList{QStringLiteral("Acme")});
        QVERIFY(m_statements.filter(QStringLiteral("DELETE")).isEmpty());
    }

    // Export offers the client columns with their captions; Cancel in the
    // chooser starts no export.
    void clientExportOffersItsColumns() {
        addClient(QStringLiteral("Acme"));
        auto page = OpenListPage<TListClientsFrame>();
        QStringList offered;
        ModalQueue modals;
        modals.add([&offered](QDialog& d) {
            auto* fields = child<QListWidget>(d, "SelectFieldsCheckBox");
            for (int i = 0; i < fields->count(); ++i)
                offered << fields->item(i)->text();
            QTest::mouseClick(child<QPushButton>(d, "BitBtn5"), Qt::LeftButton);
        });
        child<QToolButton>(*page, "ToolButton5")->click();
        QCOMPARE(offered.size(), 15);
        QCOMPARE(offered.first(), QStringLiteral("Client Name"));
        QCOMPARE(offered.mid(11),
                 (QStringList{"Default Rate", "Notes", "Create Date", "Update Date"}));
    }

    // The client listing: its title, one line per client in name order, the
    // column titles again on the second page, the cells of a row ending together.
    void clientListing() {
        for (int i = 30; i >= 1; --i)
            addClient(QStringLiteral("Client %1").arg(i, 2, 10, QLatin1Char('0')));
        exec(QStringLiteral("UPDATE CLIENT SET CL_ADDRESSLINE1 = '1 Long Road', CL_SUBURB = "
                            "'Springfield', CL_POSTCODE = '2000' WHERE CL_NAME = 'Client 01'"));
        auto page = OpenListPage<TListClientsFrame>();
        clickTitle(*page, 1); // by contact, to see the listing order by name

        MessageQueue messages;
        messages.answer(OkButton);
        trigger(*page, "PrintAction");
        QVERIFY(messages.texts().first().endsWith(QStringLiteral("listclients_a4.frf not found.")));

        QVERIFY(InstallReportFiles(QStringLiteral("listclients")));
        options->CompanyName = QStringLiteral("Harbour Design");
        BuiltReport built;
        ModalQueue modals;
        modals.add([&built](QDialog& d) {
            built = static_cast<ReportPreview&>(d).pages();
            d.reject();
        });
        trigger(*page, "PrintAction");
        QVERIFY(built.pages.size() >= 2);
        QStringList texts;
        for (const PageItem& item : built.pages[0].items)
            texts << item.text;
        QVERIFY(texts.contains(QStringLiteral("Client Listing")));
        QVERIFY(texts.contains(QStringLiteral("Harbour Design")));
        QVERIFY(texts.contains(QStringLiteral("1 Long Road, Springfield 2000")));
        const QStringList names =
            texts.filter(QRegularExpression(QStringLiteral("^Client \\d\\d$")));
        QCOMPARE(names.first(), QStringLiteral("Client 01"));
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        int titlesOnSecondPage = 0;
        for (const PageItem& item : built.pages[1].items)
            titlesOnSecondPage += item.text == QLatin1String("E-mail");
        QCOMPARE(titlesOnSecondPage, 1);
        // The address cell of "Client 01" wraps or not: its row's cells share one bottom.
        double bottom = -1;
        for (const PageItem& item : built.pages[0].items) {
            if (item.text == QLatin1String("Client 01"))
                bottom = item.rect.bottom();
        }
        for (const PageItem& item : built.pages[0].items) {
            if (item.text == QLatin1String("Contact of Client 01"))
                QCOMPARE(item.rect.bottom(), bottom);
        }
        // The list keeps the order printed in.
        QCOMPARE(shown(*page).first(), QStringLiteral("Client 01"));
    }

    // Every order of a list is the same one: the statement's at a load, a title
    // click, the remembered sort in a page made afresh (as after a restart) and
    // the printed listing. With the searches ignoring letter case and accents
    // they order so too; else by code points, as the engine does.
    void sortsFollowTheLetterCaseOption_data() {
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("by code points") << false << QStringList{"Acme", "Zeta", "acorn", "Éclair"};
        QTest::newRow("ignoring case and accents")
            << true << QStringList{"Acme", "acorn", "Éclair", "Zeta"};
    }

    void sortsFollowTheLetterCaseOption() {
        QFETCH(bool, ignoreCase);
        QFETCH(QStringList, ascending);
        options->SearchIgnoresCase = ignoreCase;
        for (const char* name : {"Zeta", "acorn", "Éclair", "Acme"})
            addClient(QString::fromUtf8(name));
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        {
            auto page = OpenListPage<TListClientsFrame>();
            QCOMPARE(shown(*page), ascending);
            clickTitle(*page, 0);
            QCOMPARE(shown(*page), ascending);
            clickTitle(*page, 0);
            QCOMPARE(shown(*page), descending);
        }
        auto again = OpenListPage<TListClientsFrame>();
        QCOMPARE(shown(*again), descending);

        QVERIFY(InstallReportFiles(QStringLiteral("listclients")));
        BuiltReport built;
        ModalQueue modals;
        modals.add([&built](QDialog& d) {
            built = static_cast<ReportPreview&>(d).pages();
            d.reject();
        });
        trigger(*again, "PrintAction");
        QStringList printed;
        for (const PageItem& item : built.pages.value(0).items) {
            if (ascending.contains(item.text))
                printed << item.text;
        }
        QCOMPARE(printed, ascending);
        QCOMPARE(shown(*again), descending);
    }

    // Widths and order of the columns are kept when the page goes and come back.
    void columnLayoutKept() {
        addClient(QStringLiteral("Client 01"));
        int contactWidth = 0;
        {
            auto page = OpenListPage<TListClientsFrame>();
            QHeaderView* titles = grid(*page)->horizontalHeader();
            // 80, or the title's width when that is wider, or the widest text of
            // the rows first shown.
            QCOMPARE(titles->sectionSize(4), 80);                         // "Suburb"
            QCOMPARE(titles->sectionSize(2), titles->sectionSizeHint(2)); // "Address Line 1"
            contactWidth = titles->sectionSize(1);
            QVERIFY(contactWidth > grid(*page)->fontMetrics().horizontalAdvance(
                                       QStringLiteral("Contact of Client 01")));
            titles->resizeSection(0, 230);
            titles->moveSection(titles->visualIndex(4), 0); // Suburb first
        }
        QSettings ini(ListGridSettings::FileName(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("ListClients/Col1")).toInt(), 230);
        QCOMPARE(ini.value(QStringLiteral("ListClients/Pos1")).toInt(), 5);
        QCOMPARE(ini.value(QStringLiteral("ListClients/Pos2")).toInt(), 1);
        auto again = OpenListPage<TListClientsFrame>();
        QHeaderView* titles = grid(*again)->horizontalHeader();
        QCOMPARE(titles->sectionSize(0), 230);
        QCOMPARE(titles->sectionSize(1), contactWidth);
        QCOMPARE(titles->logicalIndex(0), 4);
        QCOMPARE(titles->logicalIndex(1), 0);
    }
};

QTEST_MAIN(TestListPages)
#include "tst_listpages.moc"
