#pragma once

#include <QObject>

class QAction;
class QTableView;
class QTimer;

// Keeps the timer page's projects grid up to date with the Projects and
// Clients lists: when projects or clients are saved or deleted anywhere, it
// asks the page to reload, at once while the page is at rest, else as soon as
// the page's run has ended and no dialog is open. The row the person had
// chosen and the times shown of the last runs stay.
class ProjectGridFollower : public QObject {
    Q_OBJECT

public:
    // `reload` is the page's Reload command, enabled while no run goes; `grid`
    // shows the page's ProjectTimerModel.
    ProjectGridFollower(QAction* reload, QTableView* grid);

private:
    void Changed(const QString& table);
    void ReloadWhenAtRest();
    void Reload();

    QAction* m_reload;
    QTableView* m_grid;
    QTimer* m_retry; // a run ended under an open dialog: tried again shortly
    bool m_pending = false;
};
