#include "timer/ProjectGridFollower.h"

#include "data/TdmData.h"
#include "platform/ModalScope.h"
#include "timer/ProjectTimerModel.h"

#include <QAction>
#include <QHash>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int RetryInterval = 500;

struct ShownTimes {
    QString start;
    QString end;
    QString duration;
};

} // namespace

ProjectGridFollower::ProjectGridFollower(QAction* reload, QTableView* grid)
    : QObject(grid), m_reload(reload), m_grid(grid), m_retry(new QTimer(this)) {
    setObjectName(QStringLiteral("ProjectGridFollower"));
    m_retry->setSingleShot(true);
    m_retry->setInterval(RetryInterval);
    connect(m_retry, &QTimer::timeout, this, &ProjectGridFollower::ReloadWhenAtRest);
    if (dmData)
        connect(dmData, &TdmData::RecordsChanged, this, &ProjectGridFollower::Changed);
    // The run's end enables Reload in the middle of the page's own work (the
    // row written, its times shown): the reload waits for the event loop.
    connect(m_reload, &QAction::enabledChanged, this, [this](bool enabled) {
        if (enabled && m_pending)
            QTimer::singleShot(0, this, &ProjectGridFollower::ReloadWhenAtRest);
    });
}

void ProjectGridFollower::Changed(const QString& table) {
    if (table != QLatin1String("PROJECT") && table != QLatin1String("CLIENT"))
        return;
    if (m_reload->isEnabled())
        Reload();
    else
        m_pending = true;
}

void ProjectGridFollower::ReloadWhenAtRest() {
    if (!m_pending || !m_reload->isEnabled())
        return;
    if (ModalScope::OpenCount() > 0) {
        m_retry->start();
        return;
    }
    Reload();
}

void ProjectGridFollower::Reload() {
    m_pending = false;
    auto* model = qobject_cast<ProjectTimerModel*>(m_grid->model());
    if (!model) {
        m_reload->trigger();
        return;
    }
    QHash<QString, ShownTimes> shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        const ProjectRow& project = model->project(row);
        if (project.holdsProject())
            shown.insert(project.projectKey,
                         {project.startTime, project.endTime, project.duration});
    }
    const QModelIndex current = m_grid->currentIndex();
    const QString currentKey =
        current.isValid() ? model->project(current.row()).projectKey : QString();
    const int currentColumn =
        current.isValid() ? current.column() : int(ProjectTimerModel::ClientNameColumn);

    m_reload->trigger();

    for (int row = 0; row < model->rowCount(); ++row) {
        const auto times = shown.constFind(model->project(row).projectKey);
        if (times == shown.cend())
            continue;
        model->setStartTime(row, times->start);
        model->setEndTime(row, times->end);
        model->setDuration(row, times->duration);
    }
    if (const int row = currentKey.isEmpty() ? -1 : model->rowOfProject(currentKey); row >= 0)
        m_grid->setCurrentIndex(model->index(row, currentColumn));
}
