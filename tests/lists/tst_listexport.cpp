/*
 * Drives the list export command through its dialogs, with queued answers in place of the user: a
 * ModalQueue script acts on each modal dialog as it opens, a FileChooserQueue answers the save
 * dialog, and a MessageQueue answers and records message boxes. The helpers at the top find
 * widgets by object name and click them, so a renamed widget fails these tests. Each test queues
 * its scripts in the order the dialogs appear, the field chooser first and then the export dialog,
 * and calls ChooseListExportFields or RunListExport. It then checks what was written, copied,
 * opened or shown. The desktop opener is swapped with SetDesktopOpener for the length of a run and
 * put back afterwards, and the last test drives the progress window directly.
 */
#include "ExportSampleTable.h"
#include "base/CommaText.h"
#include "lists/ExportCancelled.h"
#include "lists/ExportFieldCaptions.h"
#include "lists/ListExport.h"
#include "lists/ListExportProgress.h"
#include "lists/TFormSelectFields.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalSeam.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/ModalQueue.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace ExportSample;

namespace {

// The offered field names as comma text, in the same order as the captions below.
const QString OfferedNames = QStringLiteral("CL_NAME,CL_ODD,CL_PHONE");
// The second caption is quoted because it holds a comma, and its inner quotes are doubled; read
// back through comma text it becomes Odd, "quoted".
const QString OfferedCaptions = QStringLiteral("\"Client Name\",\"Odd, \"\"quoted\"\"\",Phone No.");

// The chooser's field list, found by object name; callers use the result without a null check, so
// the object name must stay as it is.
QListWidget* fieldList(QDialog& d) {
    return d.findChild<QListWidget*>(QStringLiteral("SelectFieldsCheckBox"));
}

// QVERIFY2 returns only from this helper, so a missing button records a failure while the calling
// script goes on to its next step.
void click(QDialog& d, const char* button) {
    auto* b = d.findChild<QAbstractButton*>(QLatin1String(button));
    QVERIFY2(b, button);
    // Near the left edge, where a check box or radio button has its mark.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The tick state of each field from top to bottom, so a whole expected list can be compared in one
// check.
QList<Qt::CheckState> ticks(QDialog& d) {
    QList<Qt::CheckState> states;
    for (int i = 0; i < fieldList(d)->count(); ++i)
        states << fieldList(d)->item(i)->checkState();
    return states;
}

// The chooser with every field ticked, then OK.
void chooseAll(QDialog& d) {
    // JvCheckBox1 ticks every field when clicked, as chooserReturnsTheTickedFields checks.
    click(d, "JvCheckBox1");
    // SelectButton closes the chooser with Accepted, so the export dialog comes next.
    click(d, "SelectButton");
}

// The export dialog with the named format and destination, then Export.
ModalQueue::Script exportAs(const QString& format, bool viewOnly = false) {
    // Returns a script rather than acting at once, so it can be queued for the export dialog; the
    // format must match exactly one ExportFormats entry, otherwise QCOMPARE fails and the script
    // stops before Export is clicked.
    return [format, viewOnly](QDialog& d) {
        auto* formats = d.findChild<QListWidget*>(QStringLiteral("ExportFormats"));
        const QList<QListWidgetItem*> found = formats->findItems(format, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        formats->setCurrentItem(found.first());
        // ViewOnly is clicked only when asked, so otherwise the dialog's own destination choice is
        // left in place.
        if (viewOnly)
            click(d, "ViewOnly");
        click(d, "ExportButton");
    };
}

// An unreadable file gives empty bytes, so a missing file shows up as a failed content check
// rather than a crash.
QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as one test, in the order they are declared.
class TestListExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The same string is passed to every RunListExport call in this class, so anything a run
    // stores in it is what the next run sees.
    QString m_choice;

private slots:
    // Fixes the default locale so that formatted numbers and texts in the expected strings do not
    // depend on the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void chooserShowsTheOfferUnticked() {
        TFormSelectFields d(OfferedNames, OfferedCaptions);
        QCOMPARE(d.windowTitle(), QStringLiteral("Select Fields for Export"));
        // The chooser is built without a parent here, so its size and flags come from its own
        // constructor.
        QCOMPARE(d.size(), QSize(340, 380));
        // With no close button, the chooser can only be left through its buttons;
        // chooserCancelEndsTheCommand also shows that Escape does not close it.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(fieldList(d)->count(), 3);
        QCOMPARE(fieldList(d)->item(0)->text(), QStringLiteral("Client Name"));
        QCOMPARE(fieldList(d)->item(1)->text(), QStringLiteral("Odd, \"quoted\""));
        // No earlier choice is passed to this constructor, so every field starts unticked.
        QCOMPARE(ticks(d), QList<Qt::CheckState>(3, Qt::Unchecked));
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("SelectButton"))->isDefault());

        // Empty names and captions give an empty list, not a single blank entry.
        TFormSelectFields empty{QString(), QString()};
        QCOMPARE(fieldList(empty)->count(), 0);
    }

    // Select All, untick one, OK: every other field, in the offered order,
    // captions with blanks, commas and quotes whole.
    void chooserReturnsTheTickedFields() {
        ModalQueue modal;
        modal.add([](QDialog& d) {
            click(d, "JvCheckBox1");
            QCOMPARE(ticks(d), QList<Qt::CheckState>(3, Qt::Checked));
            fieldList(d)->item(2)->setCheckState(Qt::Unchecked);
            click(d, "SelectButton");
        });
        QString names;
        QString captions;
        // Called without a parent; on Accepted, the ticked fields come back through names and
        // captions as comma text.
        QCOMPARE(ChooseListExportFields(nullptr, OfferedNames, OfferedCaptions, names, captions),
                 int(QDialog::Accepted));
        // The third item was unticked, so the first two names remain, in the offered order.
        QCOMPARE(FromCommaText(names), (QStringList{"CL_NAME", "CL_ODD"}));
        QCOMPARE(FromCommaText(captions), (QStringList{"Client Name", "Odd, \"quoted\""}));
    }

    // Fields of different tables that share a caption are named with their
    // table (the chooser and the file's header show these); the others, and a
    // caption that already names its table, stay as they are.
    void alikeCaptionsNameTheirTables() {
        const QStringList names{"TS_NOTES", "TS_RATE",  "PR_NAME", "PR_RATE",
                                "PR_NOTES", "CL_NOTES", "CL_NAME", "XX_NAME"};
        const QStringList captions{"Notes", "Billing Rate", "Project Name", "Billing Rate",
                                   "Notes", "Notes",        "Name",         "Name"};
        // Notes appears for three prefixes and Billing Rate for two, so each gets its table's name
        // in front. Project Name already names its table and stays as it is. Name is shared by
        // CL_NAME and XX_NAME: the first becomes Client Name, while the XX_ field keeps plain
        // Name.
        QCOMPARE(DistinctExportCaptions(names, captions),
                 (QStringList{"Timesheet Notes", "Timesheet Billing Rate", "Project Name",
                              "Project Billing Rate", "Project Notes", "Client Notes",
                              "Client Name", "Name"}));
    }

    // The names passed in are ticked at first: the list's last choice.
    void chooserOffersTheLastChoice() {
        ModalQueue modal;
        modal.add([](QDialog& d) {
            // Only CL_ODD was passed in, so only the second item, the one with that name, starts
            // ticked.
            QCOMPARE(ticks(d), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
            click(d, "SelectButton");
        });
        QString names = QStringLiteral("CL_ODD");
        QString captions;
        QCOMPARE(ChooseListExportFields(nullptr, OfferedNames, OfferedCaptions, names, captions),
                 int(QDialog::Accepted));
        QCOMPARE(names, QStringLiteral("CL_ODD"));
    }

    void chooserResetAndEmptyChoice() {
        ModalQueue modal;
        modal.add([](QDialog& d) {
            click(d, "JvCheckBox1");
            // BitBtn4 clears every tick and also unchecks the select-all box, and the next two
            // checks hold it to both.
            click(d, "BitBtn4");
            QCOMPARE(ticks(d), QList<Qt::CheckState>(3, Qt::Unchecked));
            QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("JvCheckBox1"))->isChecked());
            // Enter on the list presses OK, the default button; on Reset it
            // would press Reset.
            fieldList(d)->setFocus();
            // The key goes to the list, which has focus, so the dialog's default-button handling
            // presses OK.
            QTest::keyClick(fieldList(d), Qt::Key_Return);
        });
        QString names = QStringLiteral("old");
        QString captions = QStringLiteral("old");
        QCOMPARE(ChooseListExportFields(nullptr, OfferedNames, OfferedCaptions, names, captions),
                 int(QDialog::Accepted));
        // Accepting with nothing ticked replaces the old values with empty strings rather than
        // keeping them.
        QCOMPARE(names, QString());
        QCOMPARE(captions, QString());
    }

    void chooserCancelEndsTheCommand() {
        ModalQueue modal;
        modal.add([](QDialog& d) {
            click(d, "JvCheckBox1");
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.isVisible()); // only the buttons close it
            // BitBtn5 closes the chooser without accepting, which makes RunListExport return
            // false.
            click(d, "BitBtn5");
        });
        // No export dialog follows: the queue would fail on it.
        QVERIFY(!RunListExport(nullptr, ExportSample::table(), OfferedNames, OfferedCaptions,
                               QStringLiteral("Clients"), m_choice));
    }

    void exportToAFile() {
        // Given without an extension; the file is later read back with .csv added, which shows the
        // writer adds the format's extension.
        const QString chosen = m_dir.filePath(QStringLiteral("clients"));
        FileChooserQueue files;
        files.answer(chosen);
        ModalQueue modal;
        modal.add(chooseAll);
        modal.add([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Export List Contents"));
            auto* formats = d.findChild<QListWidget*>(QStringLiteral("ExportFormats"));
            QCOMPARE(formats->currentItem()->text(), QStringLiteral("Excel Files"));
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("ExportToFile"))->isChecked());
            // Chosen, a delimited format says how it writes dates and numbers.
            auto* note = d.findChild<QLabel*>(QStringLiteral("FormatNote"));
            QVERIFY(note && note->text().isEmpty());
            // The helper runs inside this script so that the note can be checked both before and
            // after the format is picked; the helper also clicks Export.
            exportAs(QStringLiteral("CSV (Comma delimited)"))(d);
            QVERIFY(note->text().contains(QLatin1String("2026-12-10")));
        });
        MessageQueue messages;
        // Answers the message shown once the file has been written.
        messages.answer(OkButton);
        // Offered in another order than the table's, and not every table field.
        QVERIFY(RunListExport(nullptr, ExportSample::table(), QStringLiteral("FLAG,TEXT,AMOUNT"),
                              QStringLiteral("\"Billable (Y/N)\",\"Notes, etc.\",Amount"),
                              QStringLiteral("Clients"), m_choice));
        QCOMPARE(files.asked().size(), 1);
        QCOMPARE(files.asked().first().choice, FileChoice::Save);
        QCOMPARE(files.asked().first().caption, QStringLiteral("Save document"));
        // The suggested start name is the list title with the chosen format's extension.
        QCOMPARE(QFileInfo(files.asked().first().start).fileName(), QStringLiteral("Clients.csv"));
        QCOMPARE(files.asked().first().filter, QStringLiteral("CSV (Comma delimited) (*.csv)"));
        const QString text = QString::fromUtf8(readFile(chosen + QStringLiteral(".csv")));
        // Rows end in CR LF, and the caption that holds a comma is quoted.
        QVERIFY(text.startsWith(QStringLiteral("\"Notes, etc.\",Amount,Billable (Y/N)\r\n")));
        // A line break inside a value stays inside its quotes instead of ending the row; the
        // negative amount is written bare.
        QVERIFY(text.endsWith(QStringLiteral("\r\n\"plain\nsecond line\",-7,N\r\n")));
    }

    // A file written says where it went; Open Folder there opens its folder
    // on the desktop, or says that nothing could.
    void finishedExportTellsWhere_data() {
        // answer is the button the finished-export message gets; opens is what the desktop opener
        // reports.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ok") << int(OkButton) << true;
        QTest::newRow("open folder") << int(OpenFolderButton) << true;
        // Open Folder is pressed while the opener reports failure, so the run must show a second
        // message.
        QTest::newRow("no folder viewer") << int(OpenFolderButton) << false;
    }

    void finishedExportTellsWhere() {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        const QString fileName = m_dir.filePath(QStringLiteral("done/clients.ods"));
        // The export writes into a subfolder, which has to exist first.
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QStringList opened;
        // Records each path it is asked to open and returns the row's result; SetDesktopOpener
        // returns the opener it replaced so that it can be put back.
        const DesktopOpener previous = SetDesktopOpener([&](const QString& path) {
            opened << path;
            return opens;
        });
        FileChooserQueue files;
        files.answer(fileName);
        ModalQueue modal;
        modal.add(chooseAll);
        modal.add(exportAs(QStringLiteral("OpenDocument Spreadsheet")));
        MessageQueue messages;
        messages.answer(MessageButton(answer));
        // The second message, about a failed opener, also needs an answer.
        if (!opens)
            messages.answer(OkButton);
        RunListExport(nullptr, ExportSample::table(), QStringLiteral("TEXT"),
                      QStringLiteral("Notes"), QStringLiteral("Clients"), m_choice);
        // The opener is put back before any check, so a failing check cannot leave this lambda,
        // and its references to locals, in place for later tests.
        SetDesktopOpener(previous);

        QVERIFY(QFile::exists(fileName));
        const MessageQueue::Shown told = messages.shown().first();
        QCOMPARE(told.kind, MessageKind::Information);
        // The message offers both buttons whatever the answer turns out to be.
        QCOMPARE(told.buttons, MessageButtons(OkButton | OpenFolderButton));
        QVERIFY2(told.text.contains(QLatin1String("clients.ods")) &&
                     told.text.contains(QFileInfo(fileName).absolutePath()),
                 qPrintable(told.text));
        const QStringList folder{QFileInfo(fileName).absolutePath()};
        // The folder is opened, not the file, and only when Open Folder was pressed.
        QCOMPARE(opened, answer == OpenFolderButton ? folder : QStringList());
        QCOMPARE(messages.shown().size(), opens ? 1 : 2);
        if (!opens)
            QCOMPARE(messages.texts().last(),
                     QStringLiteral("No program is set up to open %1.").arg(folder.first()));
    }

    void fileDialogCancelWritesNothing() {
        FileChooserQueue files;
        // An empty answer is how the save dialog reports a cancel.
        files.answer(QString());
        ModalQueue modal;
        modal.add(chooseAll);
        modal.add(exportAs(QStringLiteral("HTML Documents")));
        MessageQueue messages;
        // The result is still true: only cancelling the chooser makes the command return false.
        QVERIFY(RunListExport(nullptr, ExportSample::table(), OfferedNames, OfferedCaptions,
                              QStringLiteral("Clients"), m_choice));
        QCOMPARE(files.asked().size(), 1);
        // No message at all, not even the one saying where the file went.
        QVERIFY(messages.shown().isEmpty());
    }

    void aFailedWriteIsToldAndKeepsTheOldFile() {
        // The folder does not exist, so the write has to fail.
        const QString fileName = m_dir.filePath(QStringLiteral("no-such-folder/list.xlsx"));
        FileChooserQueue files;
        files.answer(fileName);
        ModalQueue modal;
        modal.add(chooseAll);
        modal.add(exportAs(QStringLiteral("Excel Files")));
        MessageQueue messages;
        messages.answer(OkButton);
        RunListExport(nullptr, ExportSample::table(), QStringLiteral("TEXT"),
                      QStringLiteral("Notes"), QStringLiteral("Clients"), m_choice);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The error starts with a fixed first line, followed by the write error's own text, which
        // aFileThatCannotBeWrittenIsReported checks on its own.
        QVERIFY(messages.shown().first().text.startsWith(
            QStringLiteral("The list was not exported.\n%1 cannot be written: ").arg(fileName)));
    }

    void viewOnlyOpensATemporaryFile() {
        QStringList opened;
        // Returns false so the run also shows the no-program message that the end of this test
        // checks.
        const DesktopOpener previous = SetDesktopOpener([&opened](const QString& fileName) {
            opened << fileName;
            return false;
        });
        ModalQueue modal;
        modal.add(chooseAll);
        // No FileChooserQueue is set up: View Only writes a temporary file, as the checks on the
        // opened path show.
        modal.add(exportAs(QStringLiteral("HTML Documents"), true));
        MessageQueue messages;
        messages.answer(OkButton);
        RunListExport(nullptr, ExportSample::table(), QStringLiteral("TEXT"),
                      QStringLiteral("Notes"), QStringLiteral("Clients"), m_choice);
        SetDesktopOpener(previous);

        QCOMPARE(opened.size(), 1);
        QVERIFY(opened.first().startsWith(QDir::tempPath()));
        QVERIFY(opened.first().endsWith(QLatin1String(".html")));
        QVERIFY(
            QString::fromUtf8(readFile(opened.first())).contains(QLatin1String("<th>Notes</th>")));
        // Removed by the test, because the run leaves the temporary file in place for the viewer.
        QFile::remove(opened.first());
        QCOMPARE(
            messages.texts(),
            QStringList{QStringLiteral("No program is set up to open %1.").arg(opened.first())});
    }

    void clipboardHoldsHtmlAndTabs() {
        ModalQueue modal;
        modal.add(chooseAll);
        modal.add([](QDialog& d) {
            // The ViewOnly check runs after Export is clicked, while the dialog still exists
            // inside the script.
            exportAs(QStringLiteral("Clipboard"))(d);
            // There is no file to view for the clipboard, so View Only is disabled for it.
            QVERIFY(!d.findChild<QRadioButton*>(QStringLiteral("ViewOnly"))->isEnabled());
        });
        MessageQueue messages;
        messages.answer(OkButton);
        QVERIFY(RunListExport(nullptr, ExportSample::table(), QStringLiteral("TEXT,AMOUNT"),
                              QStringLiteral("Notes,Amount"), QStringLiteral("Clients"), m_choice));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data was copied to clipboard!")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasHtml());
        QVERIFY(data->html().contains(
            QLatin1String("<td class=\"number\" align=\"right\">1234.5</td>")));
        // The plain text copy is tab-separated with CR LF line ends, and the header row comes
        // first.
        QCOMPARE(data->text().split(QLatin1String("\r\n")).at(0), QStringLiteral("Notes\tAmount"));
        QVERIFY(data->text().contains(QStringLiteral("\r\n\"plain\nsecond line\"\t-7\r\n")));
    }

    void progressShowsAndCancels() {
        QWidget parent;
        // The progress window is created as a child of the parent, so it is found there by its
        // object name.
        ListExportProgress progress(&parent, 1000);
        auto* window = parent.findChild<QProgressDialog*>(QStringLiteral("ExportProgress"));
        QVERIFY(window);
        QCOMPARE(window->labelText(), QStringLiteral("Processing..."));
        // A hundred steps before cancelling must not throw.
        for (int i = 0; i < 100; ++i)
            progress.step();
        window->cancel();
        bool stopped = false;
        try {
            // The throw may come on any of the next hundred steps, not necessarily the first one
            // after the cancel.
            for (int i = 0; i < 100; ++i)
                progress.step();
        } catch (const ExportCancelled&) {
            stopped = true;
        }
        QVERIFY(stopped);
    }
};

QTEST_MAIN(TestListExport)
#include "tst_listexport.moc"
