/*
 * Tests that the data commands, run in this process through `run`, refuse bad input, list and
 * complete names, and add, report, export, back up and restore timesheets. Each test gets a fresh
 * `ListPageFixture` at the fixed time `Now`, with the sample timesheets and the Acme projects set
 * up in `init`. Several tests first drive a dialog or list page through `ModalQueue` and
 * `FileChooserQueue` and save a file that way. They then compare that file byte for byte with what
 * the command writes for the same choices. Others check the database through `TestSql` before and
 * after a command.
 */
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TCustomPrintTimesheetForm.h"
#include "lists/TListTimesheetsFrame.h"
#include "platform/ProgramFolder.h"
#include "reports/ReportPreview.h"
#include "support/CommandsHere.h"
#include "support/DialogDriver.h"
#include "support/FileChooserQueue.h"
#include "support/ListPageFixture.h"
#include "support/ModalQueue.h"
#include "support/ReportTexts.h"
#include "support/SampleTimesheets.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The fixed clock given to every fixture, so dates relative to today are stable; for example
// `--from 2026-03-11` is a day after it and so counts as the future.
const QDateTime Now(QDate(2026, 3, 10), QTime(10, 0));

// Gives an empty array when the file cannot be opened, so a file that was never written fails the
// later comparison instead of stopping the test.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF without the moment it was made.
QByteArray withoutCreationDate(QByteArray pdf) {
    // Matches the whole creation date entry, parentheses included, so two PDFs made at different
    // moments compare equal once it is removed.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9+\\-Z']*\\)"));
    // Latin-1 maps each byte to one character and back, so the round trip through `QString` leaves
    // every other byte of the PDF as it was.
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

// A shorter name for `child<T>`, used by the dialog handlers to reach widgets by object name.
template <class T> T* named(QWidget& parent, const char* name) {
    return child<T>(parent, name);
}

} // namespace

// The commands that read and write the database, carried out in this process
// as they are without a running program, against what the window makes.
class TestDataCommands : public QObject, CommandsHere {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_program;

private slots:
    // Runs before every test function, so each test starts from the same sample data.
    void init() {
        // The fixture is built with `Now`, so every command in the test sees the same day.
        m_program = std::make_unique<ListPageFixture>(Now);
        SampleTimesheets::add();
        // Only Acme's projects get a status and rate; the billing figures and the default project
        // lists below depend on this.
        TestSql::exec(QStringLiteral("UPDATE PROJECT SET PR_STATUS = 'IN PROGRESS', PR_RATE = 60 "
                                     "WHERE PR_CL = '{ACME}'"));
        // The plain timesheet report layout has to be installed before any report command can run.
        QVERIFY(InstallReportFiles(QStringLiteral("listtimesheets")));
    }
    // Destroys the fixture after every test, before the next `init` builds a new one.
    void cleanup() { m_program.reset(); }

    // Bad input ends with the exit status and message a script can go by.
    void refusals_data() {
        // In every row, status 2 comes with a hint to the command's help, while status 1 marks a
        // name that was not found or a file that could not be written.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // A name close to one project's name gets that name suggested.
        QTest::newRow("unknown project")
            << QStringList{"add",     "Websit",           "--category", "Coding",
                           "--start", "2026-03-09 09:00", "--duration", "1:00"}
            << 1 << "quorvane add: no project is named \"Websit\"; did you mean \"Website\"?\n";
        // The second "Website" comes from the row that `refusals` inserts for Beta Corp; matching
        // ignores letter case, so "website" names both.
        QTest::newRow("two projects of the name")
            << QStringList{"add",     "website",          "--category", "Coding",
                           "--start", "2026-03-09 09:00", "--duration", "1:00"}
            << 1
            << "quorvane add: 2 projects are named \"website\", for the clients \"Acme Ltd\", "
               "\"Beta Corp\"; name the client with --client\n";
        QTest::newRow("unknown category")
            << QStringList{"add",        "Audit",   "--category",
                           "Codeing",    "--start", "2026-03-09 09:00",
                           "--duration", "1:00"}
            << 1 << "quorvane add: no category is named \"Codeing\"; did you mean \"Coding\"?\n";
        // A missing required option is a usage error, so the message ends with the help hint.
        QTest::newRow("no category")
            << QStringList{"add", "Audit", "--start", "09:00", "--duration", "1:00"} << 2
            << "quorvane add: Category must be specified.\nTry \"quorvane help add\".\n";
        QTest::newRow("no length")
            << QStringList{"add", "Audit", "--category", "Coding", "--start", "09:00"} << 2
            << "quorvane add: Duration must be specified.\nTry \"quorvane help add\".\n";
        // Start 09:00 and end 08:00 give a negative length, which is refused before anything is
        // written.
        QTest::newRow("end before start")
            << QStringList{"add",     "Audit", "--category", "Coding",
                           "--start", "09:00", "--end",      "08:00"}
            << 2 << "quorvane add: --end must come after --start\nTry \"quorvane help add\".\n";
        QTest::newRow("report days backwards")
            << QStringList{"report", "--from", "2026-03-09", "--to", "2026-03-01"} << 2
            << "quorvane report: Start Date cannot be later than the end date.\nTry \"quorvane "
               "help report\".\n";
        // 2026-03-11 is one day after `Now`.
        QTest::newRow("report in the future")
            << QStringList{"report", "--from", "2026-03-11"} << 2
            << "quorvane report: Start Date cannot be in the future.\nTry \"quorvane help "
               "report\".\n";
        QTest::newRow("list days backwards")
            << QStringList{"export", "timesheets", "--from", "2026-03-09", "--to", "2026-03-01"}
            << 2
            << "quorvane export: End Date cannot be earlier than Start Date.\nTry \"quorvane help "
               "export\".\n";
        // No file can be created at this path, so opening it for writing fails with the system's
        // error text.
        QTest::newRow("report file not writable")
            << QStringList{"report", "--out", "/proc/quorvane/report.pdf"} << 1
            << "quorvane report: /proc/quorvane/report.pdf cannot be written: No such file or "
               "directory\n";
        // The export puts its own failure line before the system's error text.
        QTest::newRow("export file not writable")
            << QStringList{"export", "clients", "--out", "/proc/quorvane/clients.csv"} << 1
            << "quorvane export: The list was not exported.\n/proc/quorvane/clients.csv cannot be "
               "written: No such file or directory\n";
        QTest::newRow("report of an unknown client")
            << QStringList{"report", "--client", "Acme Ld"} << 1
            << "quorvane report: no client is named \"Acme Ld\"; did you mean \"Acme Ltd\"?\n";
        QTest::newRow("report of no client there is")
            << QStringList{"report", "--client", "No Such Client"} << 1
            << "quorvane report: no client is named \"No Such Client\"\n";
        // Audit belongs only to Acme Ltd, so within Beta Corp no project has that name.
        QTest::newRow("report of another client's project")
            << QStringList{"report", "--client", "beta corp", "--project", "audit"} << 1
            << "quorvane report: no project is named \"audit\"\n";
        // Export matches a client by the start of its name, so its message says "begins with",
        // unlike report's full-name match.
        QTest::newRow("export of an unknown client")
            << QStringList{"export", "timesheets", "--client", "Zeta"} << 1
            << "quorvane export: no client's name begins with \"Zeta\"\n";
        // Without `--yes` the restore is refused as a usage error and the backup file is not
        // touched.
        QTest::newRow("restore unconfirmed")
            << QStringList{"restore", "backup.fbk"} << 2
            << "quorvane restore: a restore replaces the database; --yes says so\nTry \"quorvane "
               "help restore\".\n";
    }
    void refusals() {
        QFETCH(QStringList, words);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The count is taken before the command so the last check can show that a refused command
        // wrote no timesheet.
        const int rows = TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt();
        // Runs before every row; it makes "website" ambiguous for the second row and leaves one
        // exact "Website" for the first.
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES "
                                     "('{WEBSITE2}', '{BETA}', 'Website')"));
        const CommandOutput output = run(words);
        QCOMPARE(output.err(), message);
        QCOMPARE(int(output.status()), status);
        // A refusal writes only to standard error, never to standard output.
        QCOMPARE(output.out(), QByteArray());
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), rows);
    }

    // The names to type, as lines and as JSON.
    void namesToType() {
        // Without `--all` only Acme's projects are listed, the ones `init` set in progress; each
        // line is the name, a tab and the client, sorted by name.
        QCOMPARE(QString::fromUtf8(run({"projects"}).out()),
                 QStringLiteral("Audit\tAcme Ltd\nWeb shop\tAcme Ltd\nWebsite\tAcme Ltd\n"));
        // `--all` adds Beta Corp's projects, and the client filter ignores letter case.
        QCOMPARE(QString::fromUtf8(run({"projects", "--all", "--client", "beta corp"}).out()),
                 QStringLiteral("Books\tBeta Corp\nWebinar\tBeta Corp\n"));
        const QJsonArray categories =
            QJsonDocument::fromJson(run({"categories", "--json"}).out()).array();
        // Two categories, in name order: Coding, then Design.
        QCOMPARE(categories.size(), 2);
        QCOMPARE(categories[1].toObject().value(QStringLiteral("category")).toString(),
                 QStringLiteral("Design"));
    }

    // What the shell offers at the last word: commands, options, their
    // values, and the names the command takes.
    void completion_data() {
        // The words are passed after `complete --`, and the last word is the one being completed.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("offered");
        QTest::newRow("commands") << QStringList{"re"} << "resume\nreport\nrestore\n";
        // Starting a timer offers only listed projects: Web shop and Website, but not Beta Corp's
        // Webinar.
        QTest::newRow("timer's projects") << QStringList{"start", "W"} << "Web shop\nWebsite\n";
        // Adding by hand offers every project, including Beta Corp's Books.
        QTest::newRow("every project") << QStringList{"add", "B"} << "Books\n";
        QTest::newRow("clients") << QStringList{"report", "--client", ""}
                                 << "Acme Ltd\nBeta Corp\n";
        QTest::newRow("categories")
            << QStringList{"add", "Audit", "--category", ""} << "Coding\nDesign\n";
        // Values of an option with fixed choices are completed from those choices.
        QTest::newRow("choices") << QStringList{"report", "--group", "c"} << "category\n";
        QTest::newRow("options") << QStringList{"export", "timesheets", "--h"}
                                 << "--help\n--hide-completed\n";
        QTest::newRow("lists") << QStringList{"export", "t"} << "timesheets\ntodos\n";
        // A file argument gets no names offered.
        QTest::newRow("a file") << QStringList{"restore", ""} << "";
    }
    void completion() {
        QFETCH(QStringList, words);
        QFETCH(QString, offered);
        QCOMPARE(QString::fromUtf8(run(QStringList{"complete", "--"} + words).out()), offered);
    }

    // A timesheet by hand gets the end and the amount the dialog would give it,
    // and the running program's lists and figures hear of it.
    void addWritesTheDialogsFigures() {
        // Records `RecordsChanged` from the shared data module, which is what the running
        // program's lists listen to.
        const QSignalSpy changed(dmData, &TdmData::RecordsChanged);
        const CommandOutput output =
            run({"add", "audit", "--category", "coding", "--start", "2026-03-09 16:10", "--end",
                 "2026-03-09 18:00", "--pause", "0:20", "--notes", "Ledger\nchecks"});
        QCOMPARE(output.err(), QString());
        // 16:10 to 18:00 is 1:50; the 0:20 pause leaves 1:30, shown as 01:30:00.
        QCOMPARE(QString::fromUtf8(output.out()),
                 QStringLiteral(
                     "Added 01:30:00 of Audit (Acme Ltd), Coding, from 3/9/26 4:10:00 PM.\n"));
        // Excluding `{T4}` leaves only the row just added, since Audit already has that sample
        // timesheet.
        const QStringList row = TestSql::rowTexts(
            QStringLiteral("SELECT TS_CL, TS_CA, TS_STARTDATE, TS_STARTTIME, TS_ENDDATE, "
                           "TS_ENDTIME, TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_NOTES FROM TIMESHEET "
                           "WHERE TS_PR = '{AUDIT}' AND TS_PK <> '{T4}'"));
        // At Audit's rate of 60, 1.5 hours gives an amount of 90; the typed newline is stored as
        // CR LF.
        QCOMPARE(row, (QStringList{"{ACME}", "{CODING}", "2026-03-09T00:00:00.000", "16:10:00.000",
                                   "2026-03-09T00:00:00.000", "18:00:00.000", "60", "1", "90",
                                   "Ledger\r\nchecks"}));
        // One insert raises the signal exactly once, with the table's name as its first argument.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("TIMESHEET"));
        // The duration can be given in ISO 8601 form: PT45M is 45 minutes.
        QVERIFY(run({"add", "Books", "--category", "Design", "--start", "2026-03-09 09:00",
                     "--duration", "PT45M"})
                    .status() == CommandOutput::Success);
        // Books has no rate: not billable, nothing to bill.
        QCOMPARE(TestSql::rowTexts(QStringLiteral("SELECT TS_BILLABLE, TS_AMOUNT FROM TIMESHEET "
                                                  "WHERE TS_PR = '{BOOKS}' AND TS_PK <> '{T6}'")),
                 (QStringList{"0", "0"}));
    }

    // The PDF of the command line is the one the dialog's preview saves for
    // the same choices, but for the moment it was made; a billed row is in it
    // unless both leave billed rows out.
    void reportEqualsThePreviewsSave_data() {
        // When true, billed rows are left out both in the dialog and on the command line.
        QTest::addColumn<bool>("unbilled");
        QTest::addColumn<QString>("group");
        // The radio button name selects category grouping (item 0) or tag grouping (item 2), to
        // match `group`.
        QTest::addColumn<QString>("item"); // the dialog's grouping
        QTest::newRow("billed rows kept") << false << "category"
                                          << "rgReportSortItem0";
        QTest::newRow("billed rows left out") << true << "category"
                                              << "rgReportSortItem0";
        QTest::newRow("by tag") << false << "tag"
                                << "rgReportSortItem2";
    }
    void reportEqualsThePreviewsSave() {
        QFETCH(bool, unbilled);
        QFETCH(QString, group);
        QFETCH(QString, item);
        // Category and tag grouping use their own report layouts, so both are installed.
        for (const char* name : {"listtimesheetscat", "listtimesheetstag"})
            QVERIFY(InstallReportFiles(QLatin1String(name)));
        // Marks `{T1}` as invoiced, so it is the billed row that the choice keeps or leaves out.
        TestSql::exec(
            QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = '{INV}' WHERE TS_PK = '{T1}'"));
        ModalQueue modals;
        FileChooserQueue files;
        const QString saved = out("window.pdf");
        // The preview's save asks for a file name, and this queued answer sends it to `window.pdf`
        // in the output folder.
        files.answer(saved);
        // The handlers are queued in the order the dialogs open: the report choices first, then
        // the preview.
        modals.add([unbilled, item](QDialog& d) {
            named<QLineEdit>(d, "ClientName")->setText(QStringLiteral("Acme Ltd"));
            named<TDateEdit>(d, "StartDate")->setDate(QDate(2026, 3, 1));
            named<TDateEdit>(d, "EndDate")->setDate(QDate(2026, 3, 9));
            named<QCheckBox>(d, "SelectBillable")->setChecked(true);
            named<QCheckBox>(d, "LeaveOutBilled")->setChecked(unbilled);
            // Chooses the grouping that `group` names for the command line below.
            named<QRadioButton>(d, qPrintable(item))->setChecked(true);
            press(d, "ButtonPrint");
            press(d, "BitBtn3");
        });
        modals.add([](QDialog& preview) {
            named<QToolButton>(preview, "SaveButton")->click();
            // The preview is closed only after the PDF has been saved.
            preview.reject();
        });
        TCustomPrintTimesheetForm dialog;
        // Opens the choices dialog modally; the queued handlers fill it in, print, save and close.
        ExecModal(dialog);
        // These words give the same client, days and grouping as the dialog, with `--out` naming
        // the PDF to compare.
        QStringList words{"report",     "--client", "Acme Ltd",   "--from",
                          "2026-03-01", "--to",     "2026-03-09", "--non-billable",
                          "--group",    group,      "--out",      "cli.pdf"};
        if (unbilled)
            words << "--unbilled";
        const CommandOutput output = run(words);
        QCOMPARE(output.err(), QString());
        const QByteArray window = readFile(saved);
        // Checks that the window really saved a PDF, so two missing files cannot compare equal.
        QVERIFY(window.startsWith("%PDF"));
        QCOMPARE(withoutCreationDate(readFile(out("cli.pdf"))), withoutCreationDate(window));
        // The billed row's two hours print only when it is kept.
        words.removeAll(QStringLiteral("--out"));
        words.removeAll(QStringLiteral("cli.pdf"));
        const QString text = QString::fromUtf8(
            run(words << QStringLiteral("--format") << QStringLiteral("plain")).out());
        // Each grouping's own heading: a category, or the rows without a tag.
        QVERIFY(text.contains(group == QLatin1String("tag") ? QLatin1String("No tag")
                                                            : QLatin1String("Design")));
        QCOMPARE(text.contains(QLatin1String("2:00:00")), !unbilled);
    }

    // Each row pairs a command as typed in another letter case with the same command with names as
    // stored.
    void namesInAnyLetterCase_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("report, client")
            << QStringList{"report", "--client", "acme ltd", "--format", "plain"}
            << QStringList{"report", "--client", "Acme Ltd", "--format", "plain"};
        QTest::newRow("report, client and project")
            << QStringList{"report",  "--client", "ACME LTD", "--project",
                           "website", "--format", "plain"}
            << QStringList{"report",  "--client", "Acme Ltd", "--project",
                           "Website", "--format", "plain"};
        // Export takes the start of a client's name, so "acme" stands for Acme Ltd.
        QTest::newRow("export, the start of a client's name")
            << QStringList{"export", "timesheets", "--client",
                           "acme",   "--fields",   "TS_STARTDATE,CL_NAME"}
            << QStringList{"export", "timesheets", "--client",
                           "Acme",   "--fields",   "TS_STARTDATE,CL_NAME"};
        QTest::newRow("export, the start of a project's name")
            << QStringList{"export", "projects", "--project", "WEB", "--fields", "PR_NAME,CL_NAME"}
            << QStringList{"export", "projects", "--project", "Web", "--fields", "PR_NAME,CL_NAME"};
    }
    // A name typed in another letter case gives what the name as written gives.
    void namesInAnyLetterCase() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, written);
        const CommandOutput asTyped = run(typed);
        // Shows the error text if the typed form is refused.
        QVERIFY2(asTyped.status() == CommandOutput::Success, qPrintable(asTyped.err()));
        const CommandOutput asWritten = run(written);
        // Guards against both runs printing nothing, which would make the comparison pass with no
        // result.
        QVERIFY(asWritten.out().contains("Acme") || asWritten.out().contains("Web"));
        QCOMPARE(asTyped.out(), asWritten.out());
    }

    // The files of the command line are those the list's Export writes for the
    // same rows and fields.
    void exportEqualsTheListsExport_data() {
        // The format is the caption picked in the export dialog; the file's extension selects the
        // same format on the command line.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << "CSV (Comma delimited)"
                             << "week.csv";
        QTest::newRow("html") << "HTML Documents"
                              << "week.html";
        QTest::newRow("rtf") << "Rich Text Format"
                             << "week.rtf";
    }
    void exportEqualsTheListsExport() {
        QFETCH(QString, format);
        QFETCH(QString, file);
        // The field captions to tick in the window's field chooser; every other field is unticked.
        const QStringList captions{"Timesheet Start Date", "Timesheet Duration", "Billing Amount",
                                   "Project Name", "Client Name"};
        {
            // The block ends the list page and both queues before the command runs.
            std::unique_ptr<TListTimesheetsFrame> page(
                TBaseListFrame::Create<TListTimesheetsFrame>(nullptr));
            named<QLineEdit>(*page, "ClientName")->setText(QStringLiteral("Acme"));
            named<TDateEdit>(*page, "StartDate")->setDate(QDate(2026, 3, 2));
            named<TDateEdit>(*page, "EndDate")->setDate(QDate(2026, 3, 3));
            // The search fills the page with Acme's rows for March 2 and 3 before the export.
            page->FindAction->trigger();
            ModalQueue modals;
            FileChooserQueue files;
            // The window's file takes the suffix of `file`, so "week.csv" is compared with
            // "window.csv".
            files.answer(out("window") + QLatin1Char('.') + QFileInfo(file).suffix());
            // First handler: the field chooser, where only the captions above stay ticked.
            modals.add([&captions](QDialog& chooser) {
                auto* list = named<QListWidget>(chooser, "SelectFieldsCheckBox");
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(
                        captions.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
                press(chooser, "SelectButton");
            });
            // Second handler: the format list, where the row's format is picked and exported.
            modals.add([&format](QDialog& d) {
                auto* formats = d.findChild<QListWidget*>(QStringLiteral("ExportFormats"));
                formats->setCurrentItem(formats->findItems(format, Qt::MatchExactly).first());
                press(d, "ExportButton");
            });
            page->ExportAction->trigger();
        }
        // The fields chosen in the window are those the command line takes.
        const CommandOutput output = run({"export", "timesheets", "--client", "Acme", "--from",
                                          "2026-03-02", "--to", "2026-03-03", "--out", file});
        QCOMPARE(output.err(), QString());
        const QByteArray window =
            readFile(out("window") + QLatin1Char('.') + QFileInfo(file).suffix());
        // Checks that the window wrote rows, so two empty exports cannot compare equal.
        QVERIFY(window.contains("Web shop"));
        QCOMPARE(readFile(out(qPrintable(file))), window);
    }

    // JSON for scripts: the fields by name, days and lengths in ISO 8601.
    void exportAsJson() {
        const CommandOutput output =
            run({"export", "timesheets", "--json", "--project", "Webi", "--fields",
                 "ts_startdate,TS_DURATION,TS_BILLABLE,TS_AMOUNT,PR_NAME"});
        const QJsonArray rows = QJsonDocument::fromJson(output.out()).array();
        QCOMPARE(rows.size(), 1);
        // Keys come back in upper case; booleans and amounts are JSON values, not text.
        QCOMPARE(rows[0].toObject(), (QJsonObject{{"TS_STARTDATE", "2026-03-03"},
                                                  {"TS_DURATION", "PT1H45M"},
                                                  {"TS_BILLABLE", true},
                                                  {"TS_AMOUNT", 78.75},
                                                  {"PR_NAME", "Webinar"}}));
    }

    // A backup made from here restores from here, replacing what came since.
    void backupAndRestore() {
        // Backups are written to the output folder, so the single new file can be found there.
        options->BackupLocation = outFolder();
        const CommandOutput backup = run({"backup"});
        QCOMPARE(backup.status(), CommandOutput::Success);
        const QStringList made = QDir(outFolder()).entryList({QStringLiteral("*.fbk")});
        QCOMPARE(made.size(), 1);
        // The message on standard error names the backup file.
        QVERIFY2(backup.err().contains(made.first()), qPrintable(backup.err()));
        // The result alone on standard output, for a script.
        QCOMPARE(QString::fromUtf8(backup.out()),
                 QDir(outFolder()).filePath(made.first()) + QLatin1Char('\n'));
        // Deleting every timesheet after the backup gives the restore something to replace.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET"));
        const CommandOutput restore = run({"restore", made.first(), "--yes"});
        QVERIFY2(restore.status() == CommandOutput::Success, qPrintable(restore.err()));
        // Seven is the timesheet count as it was when the backup was made, so the deletion has
        // been undone.
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET")).toInt(), 7);
    }
};

// Builds the test program's `main`, which runs every private slot of the class as a test.
QTEST_MAIN(TestDataCommands)
#include "tst_datacommands.moc"
