#pragma once

#include <QSplitter>

// The task timer page's grid above its notes. The grid keeps its height when
// the page grows; the height the person gave it is kept in mainform.xml and
// given back when the page is first shown.
class TimerSplitter : public QSplitter {
    Q_OBJECT

public:
    TimerSplitter(QWidget* grid, QWidget* notes, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SaveGridHeight();

    QWidget* m_grid;
    int m_gridHeight = -1; // from mainform.xml, until first shown
};
