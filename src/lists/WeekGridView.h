#pragma once

#include <QTableView>

class WeekGridModel;

// The week's grid: the arrow keys go anywhere, Tab and Shift+Tab from one
// project's day to the next and out of the grid after the last. Typing into a
// day edits it; a day that holds several timesheets is opened instead.
class WeekGridView : public QTableView {
    Q_OBJECT

public:
    explicit WeekGridView(QWidget* parent = nullptr);
    void setWeekModel(WeekGridModel* model);

signals:
    // A day holding several timesheets was asked to show them.
    void severalRowsAsked(const QModelIndex& index);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The next (or previous) day of a project in reading order; invalid past the end.
    QModelIndex step(const QModelIndex& from, bool next) const;
    bool holdsSeveral(const QModelIndex& index) const;

    WeekGridModel* m_model = nullptr;
};
