/*
 * Tests the file-store list page against a small seeded database: before each test, init creates a
 * new fixture and inserts two clients, three projects and three documents, and cleanup releases
 * that fixture again. Each test opens the page, triggers its actions and checks the grid columns,
 * the dataset's statement, the message texts shown and the rows left in FILESTORAGE. Dialogs and
 * message boxes are answered by queued handlers that must be set up before the action that raises
 * them. Desktop opening is swapped for a function that records the file name and is put back after
 * the action.
 */
#include "support/ListPageDriver.h"
#include "support/ModalQueue.h"

#include "base/StringTable.h"
#include "dataset/TClientDataset.h"
#include "lists/TListFileStoreFrame.h"
#include "platform/DesktopOpen.h"
#include "support/DialogDriver.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/TestSql.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The texts of one grid column, top to bottom.
QStringList shown(QWidget& page, int column = 2) {
    return ListColumnTexts(page, column);
}

// Inserts one FILESTORAGE row with an empty FS_USER; an empty QString for client or project and a
// default QVariant for fileName give the entries without a client, project or file name that later
// tests rely on.
void addFile(const QString& key, const QString& client, const QString& project,
             const QString& title, const QVariant& fileName) {
    TestSql::exec(QStringLiteral("INSERT INTO FILESTORAGE (FS_PK, FS_CL, FS_PR, FS_TITLE, "
                                 "FS_FILENAME, FS_USER) VALUES (?, ?, ?, ?, ?, '')"),
                  {key, client, project, title, fileName});
}

// Each row as "client/project/title" ("-" for no project), sorted.
QStringList entries(QWidget& page) {
    const QStringList clients = ListColumnTexts(page, 0);
    const QStringList projects = ListColumnTexts(page, 1);
    const QStringList titles = ListColumnTexts(page, 2);
    QStringList rows;
    // Assumes the three columns have the same length and indexes them by title row; for example,
    // Beta with a blank project and Orphan gives "Beta/-/Orphan", and a blank client gives
    // "/-/Unfiled".
    for (qsizetype i = 0; i < titles.size(); ++i)
        rows << QStringList{clients[i], projects[i].isEmpty() ? QStringLiteral("-") : projects[i],
                            titles[i]}
                    .join(QLatin1Char('/'));
    // Sorting makes the comparison independent of the order the grid shows rows in.
    rows.sort();
    return rows;
}

// Chooses "client" or "client/project" in the search box's picker.
void pick(QWidget& page, ModalQueue& modals, const QString& path) {
    // The answer is queued before the click, since the picker opens as a modal dialog during the
    // click.
    pickNext(modals, path);
    QTest::mouseClick(child<QToolButton>(page, "ClientNameButton"), Qt::LeftButton);
}

} // namespace

class TestListFileStore : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;
    // One temporary directory for the whole test object; {F1} points at sitemap.pdf inside it, but
    // the file is created only in openDocument, so elsewhere it does not exist.
    QTemporaryDir m_documents;

private slots:
    // Acme has Website and Logo, Beta has Audit; a document for each project.
    void init() {
        m_fixture = std::make_unique<ListPageFixture>();
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C1}', 'Acme')"));
        TestSql::exec(
            QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C2}', 'Beta')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P1}', '{C1}', 'Website')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P2}', '{C1}', 'Logo')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) "
                                     "VALUES ('{P3}', '{C2}', 'Audit')"));
        // The three documents cover openDocument's cases: {F1} in the temporary directory, {F2} at
        // a path that does not exist, and {F3} with no file name.
        addFile(QStringLiteral("{F1}"), QStringLiteral("{C1}"), QStringLiteral("{P1}"),
                QStringLiteral("Sitemap"), m_documents.filePath(QStringLiteral("sitemap.pdf")));
        addFile(QStringLiteral("{F2}"), QStringLiteral("{C1}"), QStringLiteral("{P2}"),
                QStringLiteral("Sketch"), QStringLiteral("/nowhere/sketch.png"));
        addFile(QStringLiteral("{F3}"), QStringLiteral("{C2}"), QStringLiteral("{P3}"),
                QStringLiteral("Ledger"), QVariant());
    }

    void cleanup() { m_fixture.reset(); }

    // By client; the file name shows as text. Neither export nor print is offered.
    void statementAndColumns() {
        auto page = OpenListPage<TListFileStoreFrame>();
        // Compared exactly, including the \r\n after each clause and at the end.
        QCOMPARE(child<TClientDataset>(*page, "ListDataset")->commandText(),
                 QStringLiteral("SELECT * FROM FILESTORAGE\r\nLEFT JOIN PROJECT ON PR_PK = "
                                "FS_PR\r\nLEFT JOIN CLIENT ON CL_PK = FS_CL\r\n"
                                "ORDER BY CL_NAME ASC\r\n"));
        QCOMPARE(shown(*page, 0), (QStringList{"Acme", "Acme", "Beta"}));
        // Only the third title is checked, because ORDER BY CL_NAME leaves the order of Acme's two
        // rows unfixed.
        QCOMPARE(shown(*page).mid(2), QStringList{"Ledger"});
        // Column 4 shows the stored file name as plain text.
        QVERIFY(shown(*page, 4).contains(QStringLiteral("/nowhere/sketch.png")));
        QVERIFY(!child<QAction>(*page, "ExportAction")->isVisible());
        QVERIFY(!child<QAction>(*page, "PrintAction")->isVisible());
    }

    // Find keeps the chosen client's documents, or its project's; with no
    // choice it asks for one. Reset shows them all again.
    void findByClientAndProject() {
        auto page = OpenListPage<TListFileStoreFrame>();
        // Shows the search controls before Find is used.
        child<QAction>(*page, "actSearch")->trigger();
        {
            // Scoped so this queue ends before the picker is used; Find with no client chosen must
            // raise exactly the string-table text 17, answered with OK.
            MessageQueue messages;
            messages.answer(OkButton);
            child<QAction>(*page, "FindAction")->trigger();
            QCOMPARE(messages.texts(), QStringList{LoadStr(17)});
        }
        ModalQueue modals;
        pick(*page, modals, QStringLiteral("Beta"));
        QCOMPARE(child<QLineEdit>(*page, "ClientName")->text(), QStringLiteral("Beta"));
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), QStringList{"Ledger"});
        // Picking a "client/project" path fills ProjectName as well as the client.
        pick(*page, modals, QStringLiteral("Acme/Logo"));
        QCOMPARE(child<QLineEdit>(*page, "ProjectName")->text(), QStringLiteral("Logo"));
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), QStringList{"Sketch"});
        // Reset must clear the chosen client and bring back all three rows.
        child<QAction>(*page, "ResetAction")->trigger();
        QCOMPARE(child<QLineEdit>(*page, "ClientName")->text(), QString());
        QCOMPARE(shown(*page).size(), 3);
    }

    void deleteRemovesOnlyItsRow() {
        auto page = OpenListPage<TListFileStoreFrame>();
        // Making {F2} current is what Delete acts on.
        QVERIFY(child<TClientDataset>(*page, "ListDataset")
                    ->locate(QStringLiteral("FS_PK"), QStringLiteral("{F2}")));
        MessageQueue messages;
        // Answers are used in order: Yes confirms the delete, then OK dismisses the message that
        // follows it.
        messages.answer(YesButton);
        messages.answer(OkButton);
        child<QAction>(*page, "DeleteAction")->trigger();
        QCOMPARE(TestSql::column(QStringLiteral("SELECT FS_PK FROM FILESTORAGE ORDER BY FS_PK")),
                 (QStringList{"{F1}", "{F3}"}));
    }

    // An entry with a client alone, with neither, or whose project was deleted
    // is listed with blank names, found by its client, and reached by Edit and
    // Delete.
    void entriesWithoutAProjectAreReached() {
        // {GONE} matches no PROJECT row, so the LEFT JOIN leaves its project name blank, just as
        // for {F5} with no project.
        addFile(QStringLiteral("{F4}"), QStringLiteral("{C2}"), QStringLiteral("{GONE}"),
                QStringLiteral("Orphan"), QVariant());
        addFile(QStringLiteral("{F5}"), QStringLiteral("{C1}"), QString(), QStringLiteral("Loose"),
                QVariant());
        addFile(QStringLiteral("{F6}"), QString(), QString(), QStringLiteral("Unfiled"),
                QVariant());
        auto page = OpenListPage<TListFileStoreFrame>();
        QCOMPARE(entries(*page),
                 (QStringList{"/-/Unfiled", "Acme/-/Loose", "Acme/Logo/Sketch",
                              "Acme/Website/Sitemap", "Beta/-/Orphan", "Beta/Audit/Ledger"}));

        child<QAction>(*page, "actSearch")->trigger();
        ModalQueue modals;
        // Filtering by Acme must still keep Loose, which has no project.
        pick(*page, modals, QStringLiteral("Acme"));
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(entries(*page),
                 (QStringList{"Acme/-/Loose", "Acme/Logo/Sketch", "Acme/Website/Sitemap"}));

        auto* rows = child<TClientDataset>(*page, "ListDataset");
        QVERIFY(rows->locate(QStringLiteral("FS_PK"), QStringLiteral("{F5}")));
        // The edit dialog for {F5} must show Acme and a blank project; BitBtn3 closes it.
        modals.add([](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            QCOMPARE(child<QLineEdit>(d, "ProjectName")->text(), QString());
            press(d, "BitBtn3");
        });
        child<QAction>(*page, "EditAction")->trigger();

        // Reset comes first because {F6} has no client and is filtered out while Acme is chosen.
        child<QAction>(*page, "ResetAction")->trigger();
        QVERIFY(rows->locate(QStringLiteral("FS_PK"), QStringLiteral("{F6}")));
        MessageQueue messages;
        messages.answer(YesButton);
        messages.answer(OkButton);
        child<QAction>(*page, "DeleteAction")->trigger();
        QCOMPARE(TestSql::column(QStringLiteral("SELECT FS_PK FROM FILESTORAGE ORDER BY FS_PK")),
                 (QStringList{"{F1}", "{F2}", "{F3}", "{F4}", "{F5}"}));
        // The grid is refreshed after the delete: six rows less {F6}.
        QCOMPARE(entries(*page).size(), 5);
    }

    // Open Document hands an existing file to the desktop and tells plainly
    // why it cannot otherwise.
    void openDocument_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        // An empty message means no message box is expected.
        QTest::newRow("existing file") << "{F1}" << true << "";
        QTest::newRow("missing file")
            << "{F2}" << false
            << "The document /nowhere/sketch.png cannot be found.\r\n\r\nIt may have been "
               "moved, renamed or deleted, or lie on a drive that is not connected.";
        QTest::newRow("no file name")
            << "{F3}" << false << "No file name is stored for \"Ledger\": edit it to give one.";
        // Same {F1} row as "existing file"; only the opener's false result makes the difference.
        QTest::newRow("no program for it")
            << "{F1}" << false
            << "The document " + m_documents.filePath(QStringLiteral("sitemap.pdf")) +
                   " could not be opened: the desktop has no program for files of its type.";
    }

    void openDocument() {
        QFETCH(QString, key);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        // Creates an empty sitemap.pdf so that {F1}'s file exists and {F2}'s does not.
        QFile document(m_documents.filePath(QStringLiteral("sitemap.pdf")));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.close();
        QStringList opened;
        // The substitute records each file name it is given and returns this row's opens value.
        const DesktopOpener previous = SetDesktopOpener([&opened, opens](const QString& fileName) {
            opened << fileName;
            return opens;
        });
        auto page = OpenListPage<TListFileStoreFrame>();
        QVERIFY(child<TClientDataset>(*page, "ListDataset")->locate(QStringLiteral("FS_PK"), key));
        MessageQueue messages;
        // OK is queued only when a message is expected, so an unexpected box stays unanswered.
        if (!message.isEmpty())
            messages.answer(OkButton);
        child<QAction>(*page, "OpenDocumentAction")->trigger();
        SetDesktopOpener(previous);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Only {F1} reaches the opener, once in both of its rows; {F2} and {F3} are reported
        // before any opening is tried.
        QCOMPARE(opened.size(), key == QLatin1String("{F1}") ? 1 : 0);
    }

    // The command is on the toolbar and in the grid's menu; a double-click edits.
    void openDocumentPlacesAndDoubleClick() {
        auto page = OpenListPage<TListFileStoreFrame>();
        QAction* open = child<QAction>(*page, "OpenDocumentAction");
        QVERIFY(child<QMenu>(*page, "PopupMenu1")->actions().contains(open));
        bool onToolbar = false;
        // The toolbar holds the command if any tool button has it as its default action.
        for (QToolButton* button : page->findChildren<QToolButton*>())
            onToolbar |= button->defaultAction() == open;
        QVERIFY(onToolbar);
        // Any call fails the test, proving that a double-click edits instead of opening the
        // document.
        const DesktopOpener previous = SetDesktopOpener([](const QString&) {
            QTest::qFail("a double-click opened the document", __FILE__, __LINE__);
            return false;
        });
        ModalQueue modals;
        modals.add([](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("FileStoreDetailForm"));
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            press(d, "BitBtn3");
        });
        auto* grid = child<QTableView>(*page, "DBAdvStringGrid1");
        // The signal is emitted directly on row 0, which is an Acme row because the list is sorted
        // by client name.
        emit grid->doubleClicked(grid->model()->index(0, 0));
        SetDesktopOpener(previous);
    }
};

// Creates the application object and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(TestListFileStore)
#include "tst_listfilestore.moc"
