#pragma once

#include "data/WeekTimes.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// The timesheets a day of the week holds for one project, when there are
// several: the week cannot tell which one a typed length is for, so the
// person opens the one to change.
class WeekDayRowsDialog : public QDialog {
    Q_OBJECT

public:
    WeekDayRowsDialog(const WeekProject& project, QDate day, const QString& person,
                      QWidget* parent = nullptr);

    // Whether a timesheet was saved from here.
    bool Changed() const { return m_changed; }

    QTableWidget* RowGrid;
    QPushButton* EditButton;
    QPushButton* CloseButton;

private:
    void Load();
    void EditClick();

    QString m_projectKey;
    QDate m_day;
    QString m_person;
    QList<WeekDayRow> m_rows;
    bool m_changed = false;
};
