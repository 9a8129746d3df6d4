#pragma once

#include "app/MissingDatabase.h"
#include "app/TListPageKind.h"
#include "app/TimerPage.h"

#include <QMainWindow>

class QTabWidget;
class TCaptionPanel;
class TMainActions;
class TNavigationBar;
class TPageTabs;
class TTrayController;

// The main window: navigation bar, tabs in a caption panel, toolbar, menus,
// status bar and tray icon. It makes the program-wide options and data module
// at start and releases them when it closes.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The start-up, in two steps so that the window can show between them.
    // OpenWindow: format texts, options, the database (offered when missing),
    // the leftovers of a killed backup, then the window's size, caption and
    // first tab. OpenData: data module, schema upgrade, timer page, the offer
    // of the runs a crash left behind, then tips and update check.
    // An error is shown in the error box, everything made so far is released
    // and the result is false: the program cannot go on; so too when the person
    // ends it at a start-up question. Unattended (started hidden, for a
    // command) there are no tips and no update check, and a run left behind is
    // timed again without asking when that is plain (ResumeLeftRun).
    bool OpenWindow();
    bool OpenData(bool unattended = false);
    // Both steps at once, for a start without a window to show first.
    bool FormCreate(bool unattended = false) { return OpenWindow() && OpenData(unattended); }

    // Whether both steps of the start-up have run.
    bool DataOpen() const { return m_dataOpen; }

    // After a start that failed: whether the person chose to end (no database
    // chosen or made), rather than an error ending it.
    bool EndedByChoice() const { return m_endedByChoice; }

    // The end without questions, when the session ends or the program is told
    // to stop: a running timer stays in the recovery file and is offered at the
    // next start; the placement is kept and the database closed. Nothing when
    // the window has closed already.
    void EndSession();

    // Makes a detail dialog, lets it add one record and destroys it.
    // True when the new record was saved.
    template <class Dialog> bool AddNewRecord() {
        Dialog dialog;
        return dialog.AddRecord();
    }

    QWidget* OpenListPage(const QString& caption, const ListPageFactory& factory);
    // The factory of the navigation bar's page of that caption; none for another.
    ListPageFactory ListFactory(const QString& caption) const;
    void SetTrayAnimated(bool value);

    TMainActions& Actions() const { return *m_actions; }
    TTimerPage* TimerPage() const { return m_timerPage; }
    TTrayController& Tray() const { return *m_tray; }
    // The navigation bar's list pages, in the order of its buttons.
    // Gives a navigation button another list page, and enables it when it has one.
    void SetListPage(int index, ListPageFactory create,
                     std::function<void(QWidget* page)> enteredFromTimer = nullptr);

signals:
    // Closing was allowed and the program-wide objects are released.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildStatusBar();
    bool StartStep(const std::function<bool()>& step);
    void AssignCommands();
    bool FormCloseQuery();
    void ReleaseProgramObjects();
    void SavePlacement() const;
    void JvOutlookBar1ButtonClick(int index);
    void DatabaseRestored();
    void PageChanged(QWidget* page, const QString& caption, const QString& leftCaption);
    void ShowTips();
    void ShowOptions();
    void ShowHelp();
    void TrayMenuPopup();
    void PauseTimer();
    void ShowTrayPaused();
    void ShowRunClock();
    // The dashboard in front of the timer, when the options say so.
    void OpenDashboardFirst();

    TMainActions* m_actions;
    QList<TListPageKind> m_listPages;
    TNavigationBar* m_navigation;
    TCaptionPanel* m_captionPanel;
    QTabWidget* m_pages;
    QWidget* m_timerSheet;
    TPageTabs* m_tabs;
    TTrayController* m_tray;
    TTimerPage* m_timerPage = nullptr;
    QString m_title; // the program's caption, which a running clock goes before
    bool m_placementRestored = false;
    bool m_endedByChoice = false;
    bool m_firstStart = false;
    bool m_dataOpen = false;
    DatabaseAtStart m_database = DatabaseAtStart::Present;
    // Backups and restores cut short at the last run, said once the window opens.
    QStringList m_cutShort;
};
