/*
 * Drives the timer page through its own widgets and actions, not its data. Each call finds a child
 * control by its object name, sets it as a person would, then triggers one of the page's actions
 * so the page applies its own checks. Start selects the project's grid row and the category before
 * it triggers the start action. Stop ends a pause before it triggers the stop action.
 */
#include "cli/TimerPageDriver.h"

#include "cli/CommandFailure.h"
#include "data/TdmData.h"
#include "timer/ProjectRow.h"
#include "timer/ProjectTimerModel.h"
#include "timer/TProjectTimerFrame.h"
#include "widgets/TagsEdit.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

namespace {

// The names must match the object names the page gives its controls, and the lookup runs again on
// each call.
template <class Control> Control& control(const TProjectTimerFrame& page, const char* name) {
    auto* found = page.findChild<Control*>(QLatin1String(name));
    Q_ASSERT(found);
    return *found;
}

QPlainTextEdit& notesBox(const TProjectTimerFrame& page) {
    return control<QPlainTextEdit>(page, "ProjectNotes");
}

} // namespace

std::optional<TimerRun> TimerPageDriver::Run() const {
    return m_page.CurrentRun();
}

QDateTime TimerPageDriver::Now() const {
    return m_page.RunClock();
}

QString TimerPageDriver::CategoryName(const QString& key) const {
    const auto& category = control<QComboBox>(m_page, "JvDBLookupCombo1");
    const int index = category.findData(key);
    return index < 0 ? QString() : category.itemText(index);
}

bool TimerPageDriver::Start(const ProjectRow& project, const QString& categoryKey) {
    auto& grid = control<QTableView>(m_page, "ProjectGrid");
    auto* model = qobject_cast<ProjectTimerModel*>(grid.model());
    // The row is -1 when the grid has no row for the key, so the page's reload action re-reads the
    // rows and the lookup runs once more before giving up.
    int row = model->rowOfProject(project.projectKey);
    // A project added since the grid was loaded.
    if (row < 0) {
        m_page.ReloadAction->trigger();
        row = model->rowOfProject(project.projectKey);
    }
    if (row < 0)
        throw CommandFailure(
            QStringLiteral("the timer does not offer the project \"%1\"").arg(project.projectName));
    // Making a cell of the row current is what tells the start action triggered below which
    // project to start.
    grid.setCurrentIndex(model->index(row, ProjectTimerModel::ClientNameColumn));
    if (!categoryKey.isEmpty()) {
        auto& category = control<QComboBox>(m_page, "JvDBLookupCombo1");
        // A category added since the list was read.
        if (category.findData(categoryKey) < 0)
            dmData->RefreshCategories();
        category.setCurrentIndex(category.findData(categoryKey));
    }
    m_page.StartTimeAction->trigger();
    // The page can refuse without throwing, so an inactive timer after the action is how a refusal
    // shows here.
    return m_page.Timer->isActive();
}

void TimerPageDriver::SetNotes(const QString& notes) {
    notesBox(m_page).setPlainText(notes);
}

void TimerPageDriver::SetTags(const QStringList& tags) {
    control<TagsEdit>(m_page, "TagsBox").setTags(tags);
}

void TimerPageDriver::AddNotes(const QString& notes) {
    QPlainTextEdit& box = notesBox(m_page);
    // An empty box is set rather than appended to, so the notes do not begin with an empty line.
    if (box.toPlainText().isEmpty())
        box.setPlainText(notes);
    else
        box.appendPlainText(notes);
}

void TimerPageDriver::TogglePause() {
    m_page.PauseAction->trigger();
}

bool TimerPageDriver::Stop() {
    // The pause is ended through the page's own toggle, so the stop action meets a run that is not
    // paused.
    if (m_page.CurrentRun() && m_page.CurrentRun()->paused)
        TogglePause();
    m_page.StopTimerAction->trigger();
    return !m_page.Timer->isActive();
}
