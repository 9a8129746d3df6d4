/*
 * Shows a rich-text panel with the setup steps the timer needs before a first run. Show hides it
 * once there are both projects and categories. Otherwise it builds an ordered list of three steps,
 * greying the ones already done and marking them with Done. A client counts as present when any
 * project exists, or else when a one-row read of the client table returns a row. Without a data
 * module, or when the read fails, there is taken to be no client.
 */
#include "timer/TimerFirstSteps.h"

#include "data/TdmData.h"

#include <QSqlQuery>

namespace {

// Whether the database holds a client yet; a failed read counts as none.
bool anyClient() {
    if (!dmData)
        return false;
    QSqlQuery query(dmData->Connection());
    // FIRST 1 stops the read at the first row. A failed exec and an empty table both give false.
    return query.exec(QStringLiteral("SELECT FIRST 1 CL_PK FROM CLIENT")) && query.next();
}

} // namespace

TimerFirstSteps::TimerFirstSteps(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("FirstSteps"));
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setFrameShape(QFrame::StyledPanel);
    setMargin(6);
    setStyleSheet(QStringLiteral("background: #fff8dc; color: #3a3a3a;"));
    // The panel stays hidden until Show decides whether anything is missing.
    hide();
}

void TimerFirstSteps::Show(bool hasProjects, bool hasCategories) {
    setVisible(!hasProjects || !hasCategories);
    if (hasProjects && hasCategories)
        return;
    // A project implies that a client exists, so the database is read only when there are no
    // projects.
    const bool hasClients = hasProjects || anyClient();
    const struct {
        bool done;
        const char* text;
    } steps[] = {
        {hasClients, "Add a client: <b>File &gt; New &gt; Client</b> (Ctrl+Shift+C)."},
        {hasProjects, "Add a project for the client with the status IN PROGRESS: <b>File &gt; "
                      "New &gt; Project</b> (Ctrl+Shift+P). It appears in the grid below."},
        {hasCategories, "Add a task category: the <b>Category</b> button beside the box "
                        "below (Alt+C)."},
    };
    QString list;
    // For example, with projects but no categories, the first two items are greyed and marked
    // Done, and only the category step stays plain.
    for (const auto& step : steps) {
        list += step.done ? QStringLiteral("<li><span style=\"color: #6a6a6a;\">%1 "
                                           "<i>Done.</i></span></li>")
                                .arg(QLatin1String(step.text))
                          : QStringLiteral("<li>%1</li>").arg(QLatin1String(step.text));
    }
    setText(QStringLiteral("<b>Before your first run</b>"
                           "<ol style=\"margin-top: 2px; margin-bottom: 2px;\">%1</ol>"
                           "Then pick the project in the grid and press <b>Start</b> (F9). "
                           "Press F1 for the manual.")
                .arg(list));
}
