#pragma once

#include "timer/RunRecoveryEntry.h"
#include "timer/TimerSession.h"

#include <QStyle>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QTimer;
class ProjectTimerGrid;
class ProjectTimerModel;
class RunRecoveryKeeper;
class TimerAwayCheck;
class TimerCategoryBox;
class TimerFirstSteps;
class TimerNotesBox;
class TimerTagsBox;
class TimerRowSaving;
class TimerSplitter;
class TimerStatusBar;
class TimerTicks;
class TimerToolBar;

// The task timer page: pick a project and a task category, start the timer,
// write notes, stop it, and the run becomes one timesheet row. Pauses and
// interruptions are deducted; while the program is minimised a small window
// shows the running time; the timer can stop itself at a set time of day.
//
// The page runs the commands of a run (Start, Stop, Pause, Interrupt, the
// ticks) over its parts: the projects grid and its model, the category box,
// the notes, the away check, the rows' way into the database and the recovery
// file that keeps the run against a crash.
class TProjectTimerFrame : public QWidget {
    Q_OBJECT

public:
    explicit TProjectTimerFrame(QWidget* parent = nullptr);
    ~TProjectTimerFrame() override;

    // The tray icon's hint: the project being timed and its worked time, or
    // that no timer runs.
    QString GetTimerHint() const;

    // Whether the page may go: true when every timesheet is in the database,
    // after one more attempt to write those kept, or when the user agrees to
    // lose them.
    bool CloseQuery();

    // Times again a run left by an earlier start of the program, from its
    // original start; false when its project is not in the grid.
    bool CarryOn(const RunRecoveryEntry& entry);

    // Puts the keys in the projects: F9 starts the one picked.
    void FocusProjects();

    // The run being timed, as its last update left it; nothing while none is.
    std::optional<TimerRun> CurrentRun() const;
    // The moment on the run's own clock, which a computer clock set back or
    // forward does not move: what the run has worked is counted up to it.
    QDateTime RunClock() const;

    // Enabled while this page is timing.
    QTimer* const Timer;
    QAction* const StartTimeAction;
    QAction* const StopTimerAction;
    QAction* const PauseAction;
    QAction* const InterruptAction;
    QAction* const ResetAction;
    QAction* const ReloadAction;
    QAction* const PopupEditorAction;
    QAction* const CategoriesAction;

    // Called with true at Start and with false at Stop; set by the creator.
    std::function<void(bool)> OnTimerActiveChange;

signals:
    // The running clock shows a new time or state: each second while a run
    // counts, at a pause, a resume and the stop.
    void runClockChanged();

private:
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint,
                        QStyle::StandardPixmap icon);
    void BuildLayout();
    void AssignActions();

    void LoadProjects();
    void StartTimeActionExecute();
    void BeginTiming(int row, bool billable);
    void AnnounceRun();
    void StopTimerActionExecute();
    void StopTimer();
    void FinishRun(const TimerRun& run);
    void TimerTimer();
    void PauseActionExecute();
    void InterruptActionExecute();
    void ResetActionExecute();
    // Tells what is still missing for a first run, while something is.
    void ShowFirstSteps();

    void UpdateElapsed();
    void ShowDuration();
    void SetRunning(bool running);
    void ShowStartState();
    void ShowPauseState();
    void SetTimerActive(bool active);
    void TellTimerActive(bool active);

    TimerToolBar* JvToolBar1;
    TimerCategoryBox* GroupBox2;
    ProjectTimerGrid* ProjectGrid;
    TimerNotesBox* GroupBox1;
    TimerTagsBox* m_tags;
    TimerSplitter* JvSplitter1;
    TimerStatusBar* JvStatusBar1;
    QMenu* PopupMenu1;
    TimerFirstSteps* m_firstSteps;
    ProjectTimerModel* m_model;

    TimerSession m_session;
    RunRecoveryKeeper* m_recovery; // the running run, kept on disk against a crash
    TimerAwayCheck* m_away;
    TimerRowSaving* m_rows;
    TimerTicks* m_ticks;
    int m_runningRow = -1;
    bool m_savedBillable = true;
};
