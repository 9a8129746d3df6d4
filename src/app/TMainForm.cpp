/*
 * Implements the main window: the constructor builds the widgets and wires the shared actions,
 * then the program opens in two start-up steps, OpenWindow and OpenData, each run through
 * StartStep. The program-wide options and dmData live from those steps until
 * ReleaseProgramObjects, which a failed start, an accepted close and EndSession all reach; a null
 * options pointer is how later calls tell that everything is released. The timer page exists only
 * from OpenData on, so handlers that reach it check m_timerPage first. The window placement is
 * restored on the first show and saved only after that.
 */
#include "app/TMainForm.h"

#include "app/DashboardLinks.h"
#include "app/DataFolderQuestion.h"
#include "app/DatabaseLogin.h"
#include "app/EarlierFolderOffer.h"
#include "app/ErrorBox.h"
#include "app/LeftoverFiles.h"
#include "app/MainReminders.h"
#include "app/MissingDatabase.h"
#include "app/TAboutDialog.h"
#include "app/TCaptionPanel.h"
#include "app/TColourTheme.h"
#include "app/TMainActions.h"
#include "app/TMainBars.h"
#include "app/TNavigationBar.h"
#include "app/TOptionsForm.h"
#include "app/TPageTabs.h"
#include "app/TTipsDialog.h"
#include "app/TTrayController.h"
#include "app/TWebUpdateForm.h"
#include "app/TWindowPlacement.h"
#include "base/ProgramDatabase.h"
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TConfigStore.h"
#include "base/TProgramOptions.h"
#include "data/DatabaseFailureText.h"
#include "data/EUpgradeRefused.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "edit/ImportWizard.h"
#include "edit/ImportsDialog.h"
#include "edit/TClientDetailForm.h"
#include "edit/TCustomPrintTimesheetForm.h"
#include "edit/TExpenseDetailForm.h"
#include "edit/TListEditForm.h"
#include "edit/TNewInvoiceForm.h"
#include "edit/TProjectDetailForm.h"
#include "edit/TTimesheetDetailForm.h"
#include "edit/TTodoDetailForm.h"
#include "lists/TBaseListFrame.h"
#include "platform/FolderChoice.h"
#include "platform/HelpPages.h"
#include "platform/LabelNames.h"
#include "platform/LayoutNotSaved.h"
#include "platform/MessageBox.h"
#include "platform/ModalScope.h"
#include "platform/ModalSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/TimerHold.h"
#include "timer/RunClockText.h"
#include "timer/RunRecoveryStartup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

namespace {

// The settings section that showEvent restores from and SavePlacement writes to; both must use the
// same name.
const QString placementSection = QStringLiteral("MainForm");

// Gives an empty container with a zero-margin vertical layout, so a child can be added later
// through layout(), as OpenData does for the timer sheet.
QWidget* namedWidget(const char* name) {
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), m_actions(new TMainActions(this)), m_listPages(ListPageKinds()),
      m_navigation(new TNavigationBar(QStringLiteral("Quorvane"))),
      m_captionPanel(new TCaptionPanel), m_pages(new QTabWidget),
      m_timerSheet(namedWidget("ProjectTimerPage")) {
    setObjectName(QStringLiteral("MainForm"));
    SetHelpPage(this, HelpPage::MainWindow);
    SetHelpPage(m_timerSheet, QStringLiteral("task-timer"));
    setWindowTitle(ApplicationTitle());
    setMenuBar(TMainBars::MainMenu(*m_actions, this));
    addToolBar(TMainBars::ToolBar(*m_actions, this));

    m_navigation->setObjectName(QStringLiteral("JvOutlookBar1"));
    m_navigation->setFixedWidth(104);
    // The dashboard's factory needs the window itself, so it is filled in here; this has to come
    // before the loop below, which enables each button by whether a factory is set.
    for (TListPageKind& kind : m_listPages) {
        if (kind.caption == DashboardCaption())
            kind.create = DashboardFactory(*this);
    }
    for (int i = 0; i < m_listPages.size(); ++i) {
        m_navigation->AddButton(m_listPages[i].caption, TIcons::Get(m_listPages[i].icon));
        // A page kind without a factory keeps its button disabled until SetListPage gives it one.
        m_navigation->Button(i)->setEnabled(bool(m_listPages[i].create));
    }
    connect(m_navigation, &TNavigationBar::ButtonClicked, this,
            &TMainForm::JvOutlookBar1ButtonClick);

    m_pages->setObjectName(QStringLiteral("JvPageControl1"));
    m_pages->setAccessibleName(QStringLiteral("Pages"));
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->addTab(m_timerSheet, QStringLiteral("Task Timer"));
    QWidget* panel1 = namedWidget("Panel1");
    panel1->layout()->addWidget(m_pages);
    m_captionPanel->setObjectName(QStringLiteral("JvCaptionPanel1"));
    m_captionPanel->SetBody(panel1);
    m_tabs = new TPageTabs(m_pages, m_captionPanel);
    connect(m_tabs, &TPageTabs::PageChanged, this, &TMainForm::PageChanged);

    auto* centre = new QWidget;
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_navigation);
    layout->addWidget(m_captionPanel, 1);
    setCentralWidget(centre);
    BuildStatusBar();

    QMenu* trayMenu = TMainBars::TrayMenu(*m_actions, this);
    connect(trayMenu, &QMenu::aboutToShow, this, &TMainForm::TrayMenuPopup);
    // The hint reads m_timerPage at each call because the page is made only in OpenData; until
    // then the hint is empty.
    m_tray = new TTrayController(
        this, trayMenu, [this] { return m_timerPage ? m_timerPage->GetTimerHint() : QString(); });
    // Called last, once every widget the handlers reach exists.
    AssignCommands();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildStatusBar() {
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The second panel takes the width the first one leaves.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Read out by what it says; what it is for comes after.
        panel->setAccessibleDescription(i == 0 ? QStringLiteral("Program status")
                                               : QStringLiteral("Command help"));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            panel->setFixedWidth(160);
        // The stretch factor i is 0 for the fixed first panel and 1 for the second.
        bar->addWidget(panel, i);
    }
    setStatusBar(bar);
}

// The commands that are live; the others become live with their features.
void TMainForm::AssignCommands() {
    const TMainActions& a = *m_actions;
    TMainActions::Live(a.ExitAction, [this] { close(); });
    TMainActions::Live(a.HelpAction, [this] { ShowHelp(); });
    TMainActions::Live(a.HelpContentsAction, [this] { ShowHelpPage(HelpPage::Contents, this); });
    TMainActions::Live(a.GettingStartedAction,
                       [this] { ShowHelpPage(HelpPage::GettingStarted, this); });
    TMainActions::Live(a.KeyboardHelpAction, [this] { ShowHelpPage(HelpPage::Keyboard, this); });
    TMainActions::Live(a.actTips, [this] { ShowTips(); });
    TMainActions::Live(a.ClientAction, [this] { AddNewRecord<TClientDetailForm>(); });
    // A new project reaches the timer's grid by itself (once a run has ended).
    TMainActions::Live(a.ProjectAction, [this] { AddNewRecord<TProjectDetailForm>(); });
    TMainActions::Live(a.TimesheetAction, [this] { AddNewRecord<TTimesheetDetailForm>(); });
    TMainActions::Live(a.actExpenses, [this] { AddNewRecord<TExpenseDetailForm>(); });
    TMainActions::Live(a.actTodo, [this] { AddNewRecord<TTodoDetailForm>(); });
    // A tick of a running timer waits while the connection is closed for the backup.
    TMainActions::Live(a.BackupAction, [this] {
        // The hold lasts until the lambda returns, past the backup; without a timer page it is
        // given null.
        const TimerHold hold(m_timerPage ? m_timerPage->Timer : nullptr);
        dmData->BackupRestoreExecute(m_actions->BackupAction);
    });
    TMainActions::Live(a.RestoreAction,
                       [this] { dmData->BackupRestoreExecute(m_actions->RestoreAction); });
    TMainActions::Live(a.ImportAction, [this] {
        ImportWizard wizard(this);
        ExecModal(wizard);
    });
    TMainActions::Live(a.ImportsAction, [this] {
        ImportsDialog imports(this);
        ExecModal(imports);
    });
    TMainActions::Live(a.CustomTimesheetReportAction, [this] {
        TCustomPrintTimesheetForm report(this);
        ExecModal(report);
    });
    TMainActions::Live(a.NewInvoiceAction, [this] {
        TNewInvoiceForm invoice(this);
        ExecModal(invoice);
    });
    TMainActions::Live(a.OptionsAction, [this] { ShowOptions(); });
    TMainActions::Live(a.actManageLists, [this] {
        TListEditForm lists(this);
        ExecModal(lists);
    });
    TMainActions::Live(a.AboutAction, [this] {
        TAboutDialog about(this);
        ExecModal(about);
    });
    TMainActions::Live(a.CheckUpdatesAction, [this] {
        // While the window is hidden the dialog is made without a parent.
        TWebUpdateForm update(isVisible() ? this : nullptr);
        ExecModal(update);
    });
    // The tray menu enables these as the timer page's own actions are enabled.
    connect(a.PauseTimerAction, &QAction::triggered, this, &TMainForm::PauseTimer);
    connect(a.InterruptTimerAction, &QAction::triggered, this,
            [this] { m_timerPage->InterruptAction->trigger(); });
}

bool TMainForm::OpenWindow() {
    // Each refusal sets m_endedByChoice so the caller can tell a chosen end from an error, which
    // StartStep reports instead.
    return StartStep([this] {
        BuildFormatTexts();
        // The very first start shows the main window before any update check.
        m_firstStart = !QFileInfo::exists(TProgramOptions::FileName());
        // Refused here, nothing has been made yet, so there is nothing to release.
        if (!OfferEarlierFolder(FolderFacts::OfSystem(ProgramFolder()), nullptr)) {
            m_endedByChoice = true;
            return false;
        }
        options = new TProgramOptions;
        // When DamagedFileKeptAs holds a name, the data folder is asked for again; a refusal ends
        // the start.
        if (!options->DamagedFileKeptAs.isEmpty() && !AskDataFolder(*options, nullptr)) {
            m_endedByChoice = true;
            ReleaseProgramObjects();
            return false;
        }
        // No database is made or chosen without the person's word.
        m_database = OfferMissingDatabase(*options, nullptr);
        if (m_database == DatabaseAtStart::Refused) {
            m_endedByChoice = true;
            ReleaseProgramObjects();
            // The folder is left as it was: the next start is the first one still.
            if (m_firstStart)
                QFile::remove(TProgramOptions::FileName());
            return false;
        }
        // Kept until OpenData, which shows them once the window can carry them.
        m_cutShort = RemoveLeftoverFiles();
        setMinimumSize(800, 640);
        // The first place comes from the 800 by 640 minimum and the screen's free area; showEvent
        // later puts back any saved placement.
        setGeometry(TWindowPlacement::DefaultPlace(minimumSize(), screen()->availableGeometry()));
        // Kept apart from the caption so that ShowRunClock can put the clock before it and fall
        // back to it.
        m_title = FormatStr(3, {QStringLiteral("Pro 7")});
        setWindowTitle(m_title);
        m_tabs->Activate(0);
        m_captionPanel->SetCaptionColour(TColourTheme::HeaderEnd());
        return true;
    });
}

bool TMainForm::OpenData(bool unattended) {
    return StartStep([this, unattended] {
        // A server asks for its password first; refused, the person ends the start.
        dmData = OpenProgramDatabase(nullptr);
        if (!dmData) {
            m_endedByChoice = true;
            ReleaseProgramObjects();
            return false;
        }
        // An upgrade failure thrown here reaches StartStep's handlers and ends the start.
        dmData->UpgradeSchema();
        // A database chosen elsewhere is kept in the options once it opened.
        if (m_database == DatabaseAtStart::Chosen)
            options->Save();
        connect(dmData, &TdmData::DatabaseRestored, this, &TMainForm::DatabaseRestored);
        // The command handlers were assigned when the window was built.
        m_timerPage = new TTimerPage(m_timerSheet);
        m_timerSheet->layout()->addWidget(m_timerPage);
        NameControlsByLabels(m_timerPage);
        m_timerPage->FocusProjects();
        // Timer changes drive the tray: activity sets the animation, pause changes the paused
        // picture, and clock ticks the caption and hint.
        m_timerPage->OnTimerActiveChange = [this](bool active) { SetTrayAnimated(active); };
        connect(m_timerPage->PauseAction, &QAction::changed, this, &TMainForm::ShowTrayPaused);
        connect(m_timerPage, &TTimerPage::runClockChanged, this, &TMainForm::ShowRunClock);
        new MainReminders(*this);
        // Unattended, the messages are never shown; either way they are cleared so they are said
        // at most once.
        if (!unattended && !m_cutShort.isEmpty())
            ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                        m_cutShort.join(QStringLiteral("\r\n\r\n")), OkButton);
        m_cutShort.clear();
        // Runs a crash left behind come first: they are work not yet recorded.
        if (const std::optional<RunRecoveryEntry> resumed =
                unattended ? ResumeLeftRun() : OfferRecoveredRuns(this))
            m_timerPage->CarryOn(*resumed);
        if (!unattended)
            OpenDashboardFirst();
        if (!unattended && options->ShowTips)
            ShowTips();
        // The update check is skipped on the very first start, unattended, when the option is off
        // and while its action is disabled.
        if (!unattended && options->CheckUpdates && !m_firstStart &&
            m_actions->CheckUpdatesAction->isEnabled())
            m_actions->CheckUpdatesAction->trigger();
        // Set only here, so DataOpen is true only when every step above went through.
        m_dataOpen = true;
        return true;
    });
}

// Runs one step of the start-up; a failure is shown and ends it.
bool TMainForm::StartStep(const std::function<bool()>& step) {
    // A step that returns false has already released what it needs and its result is passed on;
    // only a thrown exception reaches the release below.
    try {
        return step();
    } catch (const EUpgradeRefused& error) {
        ShowErrorBox(error.message());
    } catch (const EDatabaseError& error) {
        ShowErrorBox(DatabaseFailureText(ProgramDatabase().displayName(), error.message()));
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
    // After any caught exception the timer page, options and data module are released, and false
    // tells the caller to end the program.
    ReleaseProgramObjects();
    return false;
}

void TMainForm::EndSession() {
    // A null options pointer means a close or a failed start already released everything.
    if (!options)
        return;
    SavePlacement();
    ReleaseProgramObjects();
    m_tray->Hide();
}

QWidget* TMainForm::OpenListPage(const QString& caption, const ListPageFactory& factory) {
    return m_tabs->OpenListPage(caption, factory);
}

// Returns an empty factory for a caption that no page kind has.
ListPageFactory TMainForm::ListFactory(const QString& caption) const {
    for (const TListPageKind& kind : m_listPages) {
        if (kind.caption == caption)
            return kind.create;
    }
    return nullptr;
}

void TMainForm::OpenDashboardFirst() {
    if (!options->DashboardFirst)
        return;
    try {
        m_tabs->OpenListPage(DashboardCaption(), ListFactory(DashboardCaption()), true);
    } catch (const std::exception& error) {
        // The timer page stays in front; the program goes on.
        ShowErrorBox(error);
    }
}

void TMainForm::SetListPage(int index, ListPageFactory create,
                            std::function<void(QWidget* page)> enteredFromTimer) {
    // The factory and the timer hook are replaced together, and the button's enabled state follows
    // whether the new factory is set.
    TListPageKind& kind = m_listPages[index];
    kind.create = std::move(create);
    kind.enteredFromTimer = std::move(enteredFromTimer);
    m_navigation->Button(index)->setEnabled(bool(kind.create));
}

void TMainForm::SetTrayAnimated(bool value) {
    m_tray->SetAnimated(value);
    // Refreshes the paused picture so it matches the run after the animation changes.
    ShowTrayPaused();
}

// The paused picture follows the run, whatever paused it: the page's button,
// its key, the tray's menu or a command.
void TMainForm::ShowTrayPaused() {
    // No timer page or no current run counts as not paused.
    const std::optional<TimerRun> run = m_timerPage ? m_timerPage->CurrentRun() : std::nullopt;
    m_tray->ShowPaused(run && run->paused);
}

// The caption and the tray's hint count with the timer page's clock.
void TMainForm::ShowRunClock() {
    const std::optional<TimerRun> run = m_timerPage->CurrentRun();
    // With no run the caption goes back to the plain title set in OpenWindow.
    setWindowTitle(run ? RunClockText::WindowTitle(*run, m_title) : m_title);
    m_tray->RefreshHint();
}

void TMainForm::JvOutlookBar1ButtonClick(int index) {
    const TListPageKind& kind = m_listPages.at(index);
    // The keys go to the list, not to the navigation button pressed.
    if (auto* list = qobject_cast<TBaseListFrame*>(OpenListPage(kind.caption, kind.create)))
        list->FocusRows();
}

// Work timed on the first tab shows up at once in a list the user turns to.
void TMainForm::PageChanged(QWidget* page, const QString& caption, const QString& leftCaption) {
    // The hook fires only when the tab left behind has the fixed first tab's caption and a page is
    // in front.
    if (!page || leftCaption != m_tabs->FixedCaption())
        return;
    for (const TListPageKind& kind : m_listPages) {
        if (kind.caption == caption && kind.enteredFromTimer)
            kind.enteredFromTimer(page);
    }
}

// Nothing loaded before a restore is true any more.
void TMainForm::DatabaseRestored() {
    // The timer page reloads through its own action, then each open list page is rebuilt with the
    // current factory for its caption.
    if (m_timerPage)
        m_timerPage->ReloadAction->trigger();
    m_tabs->RenewListPages([this](const QString& caption) { return ListFactory(caption); });
}

void TMainForm::ShowTips() {
    TTipsDialog tips(isVisible() ? this : nullptr);
    // The box starts from the saved option, and its final state is written back however the dialog
    // was closed.
    tips.SetShowAtStartup(options->ShowTips);
    ExecModal(tips);
    options->ShowTips = tips.ShowAtStartup();
    try {
        options->Save();
    } catch (const std::exception& error) {
        // The choice is lost, but the program goes on.
        ShowErrorBox(error);
    }
}

void TMainForm::ShowOptions() {
    try {
        TOptionsForm dialog(this);
        // Only after an accepted dialog are the options read again.
        if (ExecModal(dialog) == QDialog::Accepted)
            options->Load();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

// The page of the tab in front: the task timer or a list.
void TMainForm::ShowHelp() {
    // A tab without a help page of its own gives an empty name, and the main window's page is
    // shown instead.
    const QString page = HelpPageOf(m_pages->currentWidget());
    ShowHelpPage(page.isEmpty() ? HelpPageOf(this) : page, this);
}

void TMainForm::TrayMenuPopup() {
    if (!m_timerPage)
        return;
    const TMainActions& a = *m_actions;
    a.InterruptTimerAction->setEnabled(m_timerPage->InterruptAction->isEnabled());
    a.PauseTimerAction->setEnabled(m_timerPage->PauseAction->isEnabled());
    // The tray item copies the page action's text as well as its enabled state, so it reads the
    // same.
    a.PauseTimerAction->setText(m_timerPage->PauseAction->text());
}

void TMainForm::PauseTimer() {
    // Checked again because the tray menu's state was taken when it opened.
    if (!m_timerPage->PauseAction->isEnabled())
        return;
    m_timerPage->PauseAction->trigger();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Ignored first, so that every early return in FormCloseQuery leaves the window open.
    event->ignore();
    if (!FormCloseQuery())
        return;
    event->accept();
    m_tray->Hide();
    // By now the program objects are released, either here through FormCloseQuery or earlier.
    emit Closed();
}

bool TMainForm::FormCloseQuery() {
    // Everything is released already: nothing may touch the options or the data again.
    if (!options)
        return true;
    // A dialog still open uses the options and the data module (Exit came from
    // the tray menu): it goes first.
    QWidget* dialog = QApplication::activeModalWidget();
    // A counted modal scope with no active modal widget also blocks closing; only a visible dialog
    // is brought forward.
    if (dialog || ModalScope::OpenCount() > 0) {
        if (dialog) {
            dialog->raise();
            dialog->activateWindow();
        }
        return false;
    }
    // A running timer blocks closing with a warning, before the page's own close check or any
    // confirmation.
    if (m_timerPage && m_timerPage->Timer->isActive()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(5),
                    OkButton);
        return false;
    }
    if (m_timerPage && !m_timerPage->CloseQuery())
        return false;
    if (options->ConfirmExit &&
        ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    LoadStr(4), YesButton | NoAnswerButton) != YesButton)
        return false;
    // The message is asked only when the option is on and the backup fails; a Yes answer goes on
    // to close anyway.
    if (options->BackupOnExit && !dmData->BackupRestoreExecute(m_actions->BackupAction) &&
        ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    QStringLiteral("The database was not backed up. Do you still wish to quit the "
                                   "program?"),
                    YesButton | NoAnswerButton) != YesButton)
        return false;
    // The placement is saved while the window still has its place, and before the objects are
    // released.
    SavePlacement();
    ReleaseProgramObjects();
    return true;
}

void TMainForm::ReleaseProgramObjects() {
    // The timer page goes before the options and data module; each pointer is set to null, so a
    // second call finds nothing to delete.
    delete m_timerPage;
    m_timerPage = nullptr;
    delete options;
    options = nullptr;
    if (dmData) {
        // The data files are closed before the module itself is deleted.
        dmData->CloseDataFiles();
        delete dmData;
        dmData = nullptr;
    }
}

void TMainForm::SavePlacement() const {
    // A window never shown keeps the placement it had.
    if (!m_placementRestored)
        return;
    TConfigStore store(TConfigStore::MainFormFileName());
    TWindowPlacement::Save(*this, store, placementSection);
    QString error;
    // A failed write is reported with the file name and error text, and the program goes on.
    if (!store.Save(&error))
        TellLayoutNotSaved(TConfigStore::MainFormFileName(), error);
}

void TMainForm::showEvent(QShowEvent* event) {
    // Only the first show restores the saved placement, so later shows keep where the window was
    // moved; the flag also allows SavePlacement to write.
    if (!m_placementRestored) {
        m_placementRestored = true;
        TWindowPlacement::Restore(*this, TConfigStore(TConfigStore::MainFormFileName()),
                                  placementSection);
    }
    QMainWindow::showEvent(event);
}
