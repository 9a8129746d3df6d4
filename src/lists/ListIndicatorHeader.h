#pragma once

#include <QHeaderView>

// The grid's fixed indicator column: a narrow header beside each row that
// marks the current row with a triangle, as a record indicator does.
class ListIndicatorHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int IndicatorWidth = 16;

    explicit ListIndicatorHeader(QWidget* parent = nullptr);

    void setCurrentRow(int row);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int m_currentRow = -1;
};
