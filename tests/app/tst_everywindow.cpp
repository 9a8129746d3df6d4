#include "app/TAboutDialog.h"
#include "app/TEarlierFolderDialog.h"
#include "app/TLicenceDialog.h"
#include "app/TListPageKind.h"
#include "app/TMainActions.h"
#include "app/TMainForm.h"
#include "app/TNavigationBar.h"
#include "app/TNoDatabaseDialog.h"
#include "app/TOptionsForm.h"
#include "app/TServerPasswordDialog.h"
#include "app/TTipsDialog.h"
#include "app/TWebUpdateForm.h"
#include "app/TWebUpdateInfoForm.h"
#include "app/TWebUpdateMessageForm.h"
#include "base/TProgramOptions.h"
#include "data/TimesheetImport.h"
#include "edit/ImportWizard.h"
#include "edit/ImportsDialog.h"
#include "edit/TCategoryDetailForm.h"
#include "edit/TClientDetailForm.h"
#include "edit/TCreditNoteForm.h"
#include "edit/TCustomPrintTimesheetForm.h"
#include "edit/TExpenseDetailForm.h"
#include "edit/TFileStoreDetailForm.h"
#include "edit/TInvoicePaymentForm.h"
#include "edit/TListEditForm.h"
#include "edit/TNewInvoiceForm.h"
#include "edit/TPopupEditForm.h"
#include "edit/TProjectDetailForm.h"
#include "edit/TSelectClientProjectForm.h"
#include "edit/TTimesheetDetailForm.h"
#include "edit/TTodoDetailForm.h"
#include "edit/TagsDialog.h"
#include "import/ImportFormats.h"
#include "lists/ListExportDialog.h"
#include "lists/TBaseListFrame.h"
#include "lists/TFormSelectFields.h"
#include "lists/WeekDayRowsDialog.h"
#include "platform/FileChooser.h"
#include "platform/FocusFrameStyle.h"
#include "platform/HelpBrowser.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "reports/CsvOptionsDialog.h"
#include "reports/PageSetupDialog.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "support/KeyboardCheck.h"
#include "support/ModalQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestProgramFolder.h"
#include "support/TestSql.h"
#include "timer/AwayDialog.h"
#include "timer/RecoveredRuns.h"
#include "timer/RunRecoveryDialog.h"
#include "timer/RunRecoveryFile.h"
#include "timer/TInterruptForm.h"
#include "timer/TProjectTimerFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace KeyboardCheck;

namespace {

// Opens one window as the program does; the window is checked while it is open.
using Opener = std::function<void()>;

template <class Dialog> Opener addRecord() {
    return [] {
        Dialog dialog;
        dialog.AddRecord();
    };
}

template <class Dialog, class... Args> Opener modal(Args... args) {
    return [args...] {
        Dialog dialog(args...);
        ExecModal(dialog);
    };
}

// An invoice of two lines, as a credit note is made of one.
InvoiceDraft twoLines() {
    InvoiceDraft invoice;
    invoice.number = QStringLiteral("2026-0001");
    invoice.status = QStringLiteral("Issued");
    for (const char* name : {"Website", "Audit"}) {
        InvoiceLine line;
        line.key = QLatin1String(name);
        line.description = QLatin1String(name);
        line.cents = 12000;
        invoice.lines << line;
    }
    return invoice;
}

QString importSample(const char* name) {
    return QStringLiteral(QUORVANE_IMPORT_SAMPLES "/") + QLatin1String(name);
}

// The import window on a sample, that many pages on (the last one imports it).
Opener importWizard(const char* sample, int pagesOn) {
    return [sample, pagesOn] {
        ImportWizard wizard(nullptr, importSample(sample));
        wizard.restart();
        for (int i = 0; i < pagesOn; ++i)
            wizard.next();
        ExecModal(wizard);
    };
}

// The imports with one made, so that its grid has a row.
Opener imports() {
    return [] {
        TimesheetImport import(QStringLiteral("toggl"), importSample("toggl.csv"));
        QFile file(importSample("toggl.csv"));
        file.open(QIODevice::ReadOnly);
        ImportFormats::Reader(ImportFormat::Toggl, ImportOptions())->read(file, import);
        import.write();
        ImportsDialog dialog;
        ExecModal(dialog);
    };
}

// The manual as the build puts it in the program folder.
QString shippedManual() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/manual/");
}

// The window's page of the manual is there, and F1 (or the command given)
// asks for it.
QStringList HelpProblems(QWidget* window, const std::function<void()>& press) {
    const QString page = HelpPageOf(window);
    if (page.isEmpty())
        return {QStringLiteral("names no page of the manual")};
    if (!QFileInfo::exists(shippedManual() + page + QStringLiteral(".html")))
        return {QStringLiteral("its page \"%1\" is not in the manual").arg(page)};
    QStringList asked;
    const HelpViewer previous =
        SetHelpViewer([&asked](const QString& shown, QWidget*) { asked << shown; });
    press();
    SetHelpViewer(previous);
    if (asked != QStringList{page})
        return {QStringLiteral("F1 asked for [%1], not for \"%2\"")
                    .arg(asked.join(QStringLiteral(", ")), page)};
    return {};
}

QStringList HelpProblems(QWidget* window) {
    return HelpProblems(window, [window] { QTest::keyClick(window, Qt::Key_F1); });
}

// The keys as the keyboard page writes them.
QString keyName(const QKeySequence& keys) {
    QString name = keys.toString(QKeySequence::NativeText);
    const std::pair<const char*, const char*> words[] = {
        {"Ins", "Insert"},       {"Del", "Delete"},   {"PgUp", "Page Up"},
        {"PgDown", "Page Down"}, {"Return", "Enter"}, {"Esc", "Escape"}};
    for (const auto& [shown, written] : words) {
        if (name.endsWith(QLatin1String(shown)) &&
            (name.size() == int(qstrlen(shown)) ||
             name.at(name.size() - int(qstrlen(shown)) - 1) == QLatin1Char('+')))
            name = name.left(name.size() - int(qstrlen(shown))) + QLatin1String(written);
    }
    return name;
}

// Keys of the window's commands that the manual's keyboard page leaves out.
QStringList KeysMissingFromTheManual(QWidget* window) {
    QFile file(shippedManual() + QStringLiteral("keyboard.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("the manual has no keyboard page")};
    const QString page = QString::fromUtf8(file.readAll());
    QStringList keys;
    for (const QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts())
            keys << keyName(shortcut);
    }
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        keys << keyName(shortcut->key());
    QStringList missing;
    for (const QString& key : keys) {
        if (!key.isEmpty() && !page.contains(QStringLiteral("<kbd>%1</kbd>").arg(key)) &&
            !missing.contains(key))
            missing << QStringLiteral("the key %1 is not on the manual's keyboard page").arg(key);
    }
    return missing;
}

QStringList tagged(const QString& window, const QStringList& faults) {
    QStringList lines;
    for (const QString& fault : faults)
        lines << window + QStringLiteral(": ") + fault;
    return lines;
}

void addOneRowToEveryList() {
    for (const char* row :
         {"INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{C}', 'Acme')",
          "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS) VALUES "
          "('{P}', '{C}', 'Website', 'IN PROGRESS')",
          "INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES ('{CA}', 'Coding', "
          "'Y')",
          "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE) VALUES "
          "('{T}', '{C}', '{P}', '{CA}', '2026-12-01')",
          "INSERT INTO EXPENSES (EX_PK, EX_CL, EX_PR, EX_ITEM, EX_DATE) VALUES ('{E}', '{C}', "
          "'{P}', 'Train', '2026-12-01')",
          "INSERT INTO TODOLIST (TO_PK, TO_TASKNAME) VALUES ('{TO}', 'Call')",
          "INSERT INTO FILESTORAGE (FS_PK, FS_CL, FS_PR, FS_TITLE) VALUES ('{F}', "
          "'{C}', '{P}', 'Contract')"})
        TestSql::exec(QLatin1String(row));
}

// The focus on the page's first control that Tab stops on.
void focusFirstStop(QWidget* page) {
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            w->focusPolicy() & Qt::TabFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void openEveryListPage(TMainForm& form) {
    auto* bar = form.findChild<TNavigationBar*>(QStringLiteral("JvOutlookBar1"));
    for (int i = 0; i < ListPageKinds().size(); ++i) {
        if (bar->Button(i)->isEnabled())
            bar->Button(i)->click();
    }
}

// A day of the week with two timesheets of one project.
Opener dayRows() {
    return [] {
        for (const char* row :
             {"INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES ('{WC}', 'Acme')",
              "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES ('{WP}', '{WC}', 'Website')",
              "INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_STARTDATE, TS_STARTTIME) VALUES ('{W1}', "
              "'{WP}', '2026-12-01', '09:00')",
              "INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_STARTDATE, TS_STARTTIME) VALUES ('{W2}', "
              "'{WP}', '2026-12-01', '14:00')"})
            TestSql::exec(QLatin1String(row));
        WeekDayRowsDialog dialog({QStringLiteral("{WP}"), QStringLiteral("{WC}"),
                                  QStringLiteral("Website"), QStringLiteral("Acme")},
                                 QDate(2026, 12, 1), QString());
        ExecModal(dialog);
    };
}

} // namespace

Q_DECLARE_METATYPE(Opener)

// Every window of the program, walked widget by widget: no Alt+letter means two
// things, every input control is announced by its label, and in dialogs Tab
// reaches every control in reading order without sticking anywhere; a detail
// dialog opens with the focus where typing starts. Enter presses the focused
// button; Shift+F10 and the Menu key open a grid's menu at its row, Alt+Down,
// F4 and the Menu key a tool button's drop-down; labels are read by what they
// say, no two buttons sound alike, every label of a control has a mnemonic and
// closed lists show no entries. Every window names its page of the manual, the
// page is there and F1 opens it; every key of a command is on the manual's
// keyboard page.
class TestEveryWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void initTestCase() {
        // The single-instance lock of these tests stays out of the user's own.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        // The windows as the program draws them.
        FocusFrameStyle::Install();
    }

    // The about box's licences are the repository's files, built in: an empty
    // page would mean the resource fell out of the link.
    void licenceTexts() {
        QVERIFY(TLicenceDialog::LicenceText().startsWith(QStringLiteral("MIT License")));
        const QString libraries = TLicenceDialog::LibrariesText();
        for (const char* library : {"Qt 6", "Firebird", "libxlsxwriter", "minizip", "QtKeychain"})
            QVERIFY2(libraries.contains(QLatin1String(library)), library);
    }

    void dialogs_data() {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<bool>("recordDialog");

        QTest::newRow("client") << addRecord<TClientDetailForm>() << true;
        QTest::newRow("project") << addRecord<TProjectDetailForm>() << true;
        QTest::newRow("timesheet") << addRecord<TTimesheetDetailForm>() << true;
        QTest::newRow("expense") << addRecord<TExpenseDetailForm>() << true;
        QTest::newRow("category") << addRecord<TCategoryDetailForm>() << true;
        QTest::newRow("to-do") << addRecord<TTodoDetailForm>() << true;
        QTest::newRow("stored file") << addRecord<TFileStoreDetailForm>() << true;
        QTest::newRow("picker") << modal<TSelectClientProjectForm>(nullptr) << false;
        QTest::newRow("pop-up editor") << modal<TPopupEditForm>(QStringLiteral("Notes")) << false;
        QTest::newRow("manage lists") << modal<TListEditForm>() << false;
        QTest::newRow("tags") << modal<TagsDialog>() << false;
        QTest::newRow("custom timesheet report") << modal<TCustomPrintTimesheetForm>() << false;
        QTest::newRow("new invoice") << modal<TNewInvoiceForm>(nullptr, QString()) << false;
        QTest::newRow("credit note")
            << modal<TCreditNoteForm, QWidget*, InvoiceDraft>(nullptr, twoLines()) << false;
        QTest::newRow("invoice payment") << modal<TInvoicePaymentForm>(TInvoicePaymentForm::Invoice{
                                                QStringLiteral("{I1}"), QStringLiteral("2026-0001"),
                                                QDate(2026, 12, 1), QStringLiteral("EUR"), 119000})
                                         << false;
        QTest::newRow("import") << modal<ImportWizard>() << false;
        QTest::newRow("import: columns") << importWizard("own.csv", 1) << false;
        QTest::newRow("import: preview") << importWizard("toggl.csv", 1) << false;
        QTest::newRow("import: imported") << importWizard("toggl.csv", 2) << false;
        QTest::newRow("imports") << imports() << false;
        QTest::newRow("a day's timesheets") << dayRows() << false;
        QTest::newRow("options") << modal<TOptionsForm>() << false;
        QTest::newRow("about") << modal<TAboutDialog>() << false;
        QTest::newRow("licences") << modal<TLicenceDialog>() << false;
        QTest::newRow("tips") << modal<TTipsDialog>() << false;
        QTest::newRow("update") << modal<TWebUpdateForm>() << false;
        QTest::newRow("update information")
            << modal<TWebUpdateInfoForm>(QByteArray("<p>New</p>"), true) << false;
        QTest::newRow("update message") << modal<TWebUpdateMessageForm>() << false;
        QTest::newRow("export") << modal<ListExportDialog>(QStringList{QStringLiteral("HTML"),
                                                                       QStringLiteral("Clipboard")},
                                                           0, 1)
                                << false;
        QTest::newRow("export fields")
            << modal<TFormSelectFields>(QStringLiteral("CL_NAME,CL_EMAIL"),
                                        QStringLiteral("Name,Email"))
            << false;
        QTest::newRow("CSV options") << modal<CsvOptionsDialog>(QStringLiteral(";")) << false;
        QTest::newRow("page setup") << modal<PageSetupDialog>(PageSetup{}) << false;
        QTest::newRow("report preview") << Opener([] {
            Report report;
            ReportPreview::showModal(report);
        }) << false;
        QTest::newRow("interruption")
            << modal<TInterruptForm>(std::function<void(bool)>([](bool) {})) << false;
        QTest::newRow("recovery") << Opener([] {
            RunRecoveryEntry entry;
            entry.id = QStringLiteral("main");
            entry.run.projectName = QStringLiteral("Website");
            entry.run.clientName = QStringLiteral("Acme");
            RunRecoveryFile file;
            RecoveredRuns runs(file, {entry});
            RunRecoveryDialog dialog(runs, {}, {});
            ExecModal(dialog);
        }) << false;
        QTest::newRow("no database") << modal<TNoDatabaseDialog>(QStringLiteral("/data/")) << false;
        QTest::newRow("earlier folder")
            << modal<TEarlierFolderDialog>(QStringLiteral("/opt/quorvane/database/quorvanedb.fdb"),
                                           QStringLiteral("/home/anna/.local/share/quorvane/"),
                                           true)
            << false;
        QTest::newRow("server password")
            << modal<TServerPasswordDialog>(QStringLiteral("office/3051:quorvane"),
                                            QStringLiteral("anna"),
                                            QStringLiteral("The server refused the login."))
            << false;
        // Qt's own, where the desktop has no file dialog of its own.
        QTest::newRow("file dialog") << Opener([] {
            const FileChooser previous = SetFileChooser(FileChooser());
            UseFileDialogs();
            ChooseFile(FileChoice::Save, nullptr, QStringLiteral("Export"), QString(),
                       QStringLiteral("CSV (Comma delimited) (*.csv);;Excel (*.xlsx)"));
            SetFileChooser(previous);
        }) << false;
        QTest::newRow("manual") << Opener([] {
            HelpBrowser dialog;
            dialog.ShowFile(shippedManual() + QStringLiteral("index.html"));
            ExecModal(dialog);
        }) << false;
        QTest::newRow("away") << Opener([] {
            TimerRun run;
            run.projectName = QStringLiteral("Website");
            run.clientName = QStringLiteral("Acme");
            TimerSession session(false, 0.0);
            session.carryOn(run);
            AwayDialog dialog(session);
            ExecModal(dialog);
        }) << false;
    }

    void dialogs() {
        QFETCH(Opener, open);
        QFETCH(bool, recordDialog);
        ProgramFixture program;
        QStringList faults;
        ModalQueue modals;
        modals.add([&](QDialog& dialog) {
            const QString name = QString::fromLatin1(dialog.metaObject()->className());
            if (recordDialog)
                faults << tagged(name, FocusNotOnFirstInput(&dialog));
            // A window that comes up unasked while the person types elsewhere
            // takes no stray Enter as an answer.
            const bool unasked =
                qobject_cast<AwayDialog*>(&dialog) || qobject_cast<RunRecoveryDialog*>(&dialog);
            if (!unasked)
                faults << tagged(name, EnterProblems(&dialog));
            faults << tagged(name, ReadingProblems(&dialog));
            faults << tagged(name, SplitButtonProblems(&dialog));
            faults << tagged(name, MnemonicClashes(&dialog));
            faults << tagged(name, UnnamedControls(&dialog));
            faults << tagged(name, TabProblems(&dialog));
            faults << tagged(name, KeyboardTraps(&dialog));
            // Qt's own file dialog: its labels and Tab order are ours to set,
            // its lists' menus and looks, and a page of the manual, are not.
            if (!qobject_cast<QFileDialog*>(&dialog)) {
                faults << tagged(name, ContextMenuProblems(&dialog));
                faults << tagged(name, UnseenFocus(&dialog));
                faults << tagged(name, HelpProblems(&dialog));
                faults << tagged(name, KeysMissingFromTheManual(&dialog));
            }
            if (recordDialog)
                faults << tagged(name, RequiredFieldProblems(&dialog));
            dialog.reject();
            // A dialog that waits for an answer goes without one.
            if (dialog.isVisible())
                dialog.done(QDialog::Rejected);
        });
        open();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The main window with the timer page and every list page it can open.
    void mainWindow() {
        const TestProgramFolder folder;
        const ModalHandler previous = SetModalHandler([](QDialog&) { return QDialog::Rejected; });
        QStringList faults;
        {
            TMainForm form;
            QVERIFY(form.FormCreate());
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // A row in every list: a grid with rows is where Tab could stick.
            addOneRowToEveryList();
            openEveryListPage(form);
            // The search boxes, hidden at first, hold labels and buttons of their own.
            QTest::qWait(0); // a page put in its tab shows from the event loop
            for (TBaseListFrame* page : form.findChildren<TBaseListFrame*>())
                page->actSearch->trigger();
            faults << tagged(QStringLiteral("main window"), MnemonicClashes(&form));
            faults << tagged(QStringLiteral("main window"), UnnamedControls(&form));
            // Each page in turn: its grid, its tool bar and the main one.
            auto* tabs = form.findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                faults << tagged(tabs->tabText(i), ReadingProblems(&form));
                faults << tagged(tabs->tabText(i), ContextMenuProblems(&form));
                faults << tagged(tabs->tabText(i), SplitButtonProblems(&form));
                faults << tagged(tabs->tabText(i), KeyboardTraps(&form));
                focusFirstStop(tabs->currentWidget());
                faults << tagged(tabs->tabText(i), UnseenFocus(&form));
                // F1 opens the manual at the page of the tab in front.
                faults << tagged(tabs->tabText(i), HelpProblems(tabs->currentWidget(), [&form] {
                                     QTest::keyClick(&form, Qt::Key_F1);
                                 }));
            }
            faults << tagged(QStringLiteral("main window"), KeysMissingFromTheManual(&form));
            for (QAction* action :
                 {form.Actions().HelpContentsAction, form.Actions().GettingStartedAction,
                  form.Actions().KeyboardHelpAction}) {
                QStringList asked;
                const HelpViewer previous =
                    SetHelpViewer([&asked](const QString& page, QWidget*) { asked << page; });
                action->trigger();
                SetHelpViewer(previous);
                if (asked.size() != 1 ||
                    !QFileInfo::exists(shippedManual() + asked.value(0) + QStringLiteral(".html")))
                    faults << action->text() + QStringLiteral(": no page of the manual");
            }
            form.TimerPage()->Timer->stop();
            options->ConfirmExit = false;
            options->BackupOnExit = false;
            form.close();
        }
        SetModalHandler(previous);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Enter on a list's row opens its dialog; once it is saved the person goes
    // on in the grid, on every list page.
    void focusComesBackAfterADialog() {
        const TestProgramFolder folder;
        // Each dialog is answered as Enter would: its default button (Save),
        // and the list is read again behind it.
        const ModalHandler previous = SetModalHandler([](QDialog& dialog) {
            dialog.show();
            if (QTest::qWaitForWindowActive(&dialog)) {
                for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                    if (button->isDefault() && button->isEnabled()) {
                        button->click();
                        break;
                    }
                }
            }
            if (dialog.isVisible())
                dialog.reject();
            dialog.hide();
            return dialog.result();
        });
        QStringList faults;
        {
            TMainForm form;
            QVERIFY(form.FormCreate());
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            addOneRowToEveryList();
            openEveryListPage(form);
            auto* tabs = form.findChild<QTabWidget*>();
            for (TBaseListFrame* page : form.findChildren<TBaseListFrame*>()) {
                tabs->setCurrentWidget(page);
                auto* grid =
                    page->findChild<QAbstractItemView*>(QStringLiteral("DBAdvStringGrid1"));
                grid->setFocus(Qt::TabFocusReason);
                if (!QTest::qWaitFor([grid] { return grid->hasFocus(); }, 1000) ||
                    !page->EditAction->isEnabled())
                    continue;
                QTest::keyClick(grid, Qt::Key_Return);
                if (!QTest::qWaitFor(
                        [&form, grid] {
                            return form.isActiveWindow() && QApplication::focusWidget() == grid;
                        },
                        1000))
                    faults << tabs->tabText(tabs->indexOf(page)) +
                                  QStringLiteral(": after its dialog the focus is on ") +
                                  (QApplication::focusWidget()
                                       ? QString::fromLatin1(
                                             QApplication::focusWidget()->metaObject()->className())
                                       : QStringLiteral("nothing"));
            }
            form.TimerPage()->Timer->stop();
            options->ConfirmExit = false;
            options->BackupOnExit = false;
            form.close();
        }
        SetModalHandler(previous);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_everywindow.moc"
