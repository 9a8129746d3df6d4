#pragma once

#include <QList>
#include <QObject>

class QTableView;

// Keeps the grid's columns that the person never sized as wide as their
// longest text in view (within a limit, never narrower than the title), each
// time the rows change. A column sized by anyone else (the person dragging
// it) keeps its width from then on.
class ListColumnFit : public QObject {
    Q_OBJECT

public:
    static constexpr int WidestFit = 250;

    explicit ListColumnFit(QTableView* grid);

    void setUnsized(const QList<int>& columns) { m_unsized = columns; }
    const QList<int>& unsized() const { return m_unsized; }
    void fit();

private:
    int widestText(int column) const;

    QTableView* m_grid;
    QList<int> m_unsized;
    bool m_fitting = false;
};
