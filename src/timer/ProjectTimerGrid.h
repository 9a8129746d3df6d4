#pragma once

#include <QTableView>

class ProjectTimerModel;

// The task timer's grid of projects: one row a project, the running row in
// aqua under a see-through selection, the key columns hidden. The person's
// column widths and order are kept in listgrid.ini from one start to the next.
class ProjectTimerGrid : public QTableView {
    Q_OBJECT

public:
    ProjectTimerGrid(ProjectTimerModel* model, QWidget* parent);
    ~ProjectTimerGrid() override;

    // Whether the current row holds a project (an empty grid keeps blank rows).
    bool ProjectSelected() const;
    void SelectRow(int row);

protected:
    // The grey column at the left marks rows and holds nothing to read: the
    // keys (and Tab into the grid) land on the client's name instead.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Shape();
    // Widens the name columns to their longest name, within the room the grid
    // has; only while the person has set no width of their own.
    void FitNames();

    ProjectTimerModel* m_model;
    bool m_fitNames = false;
    bool m_fitting = false;
};
