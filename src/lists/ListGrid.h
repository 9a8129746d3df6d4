#pragma once

#include "lists/ListGridSettings.h"

#include <QTableView>

#include <functional>

class ListColumnFit;
class ListGridModel;
class ListIndicatorHeader;
class TClientDataset;

// The grid of a list page over its dataset: banded rows, an indicator at the
// current row, columns fitted to their texts until the person sizes them, and
// a current row that follows the dataset's both ways, except while bulk work
// moves it. Its layout and its last sort live in its section of listgrid.ini.
class ListGrid : public QTableView {
    Q_OBJECT

public:
    explicit ListGrid(TClientDataset* dataset, QWidget* parent = nullptr);

    ListGridModel* Model() const { return m_model; }

    // The section, set before the layout is loaded.
    void SetSection(const QString& section) { m_section = section; }
    ListGridSettings Settings() const { return ListGridSettings(m_section); }
    void LoadLayout();
    bool SaveLayout(QString* error) const;

    // Bulk work on the rows without the grid following every move of the
    // current row; the current row is put back afterwards.
    void WithoutUpdates(const std::function<void()>& work);

signals:
    // The dataset's current row moved, outside bulk work, and the grid shows it.
    void currentRowShown();

private:
    void FollowDataset();

    TClientDataset* m_dataset;
    ListGridModel* m_model;
    ListIndicatorHeader* m_indicator;
    ListColumnFit* m_columnFit;
    QString m_section = QStringLiteral("ListGrid");
    bool m_followingGrid = false;
    int m_bulkWork = 0;
};
