#pragma once

#include "timer/AwayWatch.h"
#include "timer/RunRecoveryEntry.h"
#include "timer/TimerSession.h"
#include "timer/TimesheetRowWriter.h"

#include <QStyle>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTableView;
class QTimer;
class QToolBar;
class ProjectTimerModel;
class RunRecoveryKeeper;
class TDBLookupComboBox;
class TErrorProvider;
class TimerFirstSteps;
class TLedTimerForm;

// The task timer page: pick a project and a task category, start the timer,
// write notes, stop it, and the run becomes one timesheet row. Pauses and
// interruptions are deducted; while the program is minimised a small window
// shows the running time; the timer can stop itself at a set time of day.
class TProjectTimerFrame : public QWidget {
    Q_OBJECT

public:
    explicit TProjectTimerFrame(QWidget* parent = nullptr);
    ~TProjectTimerFrame() override;

    // The tray icon's hint: the project being timed and its time, or that no
    // timer runs.
    QString GetTimerHint() const;

    // Whether the page may go: true when every timesheet is in the database,
    // after one more attempt to write those kept, or when the user agrees to
    // lose them.
    bool CloseQuery();

    // Times again a run left by an earlier start of the program, from its
    // original start; false when its project is not in the grid.
    bool CarryOn(const RunRecoveryEntry& entry);

    // The run being timed, as its last update left it; nothing while none is.
    std::optional<TimerRun> CurrentRun() const;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint,
                        QStyle::StandardPixmap icon);
    void BuildLayout();
    void ShapeGrid();
    void AssignActions();

    void LoadProjects();
    void StartTimeActionExecute();
    void BeginTiming(int row, bool billable);
    void StopTimerActionExecute();
    void StopTimer();
    void FinishRun(const TimerRun& run);
    void TimerTimer();
    void PauseActionExecute();
    void InterruptActionExecute();
    void ResetActionExecute();
    void PopupEditorActionExecute();
    void CategoriesActionExecute();
    // Tells what is still missing for a first run, while something is.
    void ShowFirstSteps();
    void GroupBox1DblClick();
    void JvDBLookupCombo1CloseUp();
    void JvSplitter1Moved();
    bool JvCustomValidator1Validate();

    void ApplicationMinimize();
    void ApplicationRestore();

    void ScheduleTick();
    void StartAwayWatch();
    void RestartAwayWatch();
    void WatchAway();
    bool SettleAway();
    void AskAway();
    void UpdateElapsed();
    void ShowDuration();
    void SetRunning(bool running);
    bool ProjectSelected() const;
    void ShowStartState();
    void ShowPauseState();
    void AppendAutoStopNote();
    bool WriteTimesheet(const TimerRun& run);
    bool WritePending();
    void ShowUnsaved();
    void SetTimerActive(bool active);
    QString CategoryKey() const;

    QToolBar* JvToolBar1;
    QGroupBox* GroupBox2;
    TDBLookupComboBox* JvDBLookupCombo1;
    QTableView* ProjectGrid;
    QSplitter* JvSplitter1;
    QGroupBox* GroupBox1;
    QPlainTextEdit* ProjectNotes;
    QStatusBar* JvStatusBar1;
    QLabel* m_panels[2];
    QMenu* PopupMenu1;
    TErrorProvider* m_errors;
    TimerFirstSteps* m_firstSteps;
    ProjectTimerModel* m_model;

    TimerSession m_session;
    TimesheetRowWriter m_writer;
    RunRecoveryKeeper* m_recovery;   // the running run, kept on disk against a crash
    std::optional<AwayWatch> m_away; // while timing, when the away question is on
    QTimer* m_returnCheck;           // while the person is away: are they back?
    QTimer* m_writeAgain;            // while rows wait: does the database take them now?
    bool m_askingAway = false;
    std::unique_ptr<TLedTimerForm> m_led;
    int m_runningRow = -1;
    bool m_savedBillable = true;
    int m_gridHeight = -1; // from mainform.xml, given to the splitter when first shown
};
