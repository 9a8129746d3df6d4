#pragma once

#include "data/ImportBatches.h"

#include <QDialog>

class QPushButton;
class QStatusBar;
class QTableWidget;

// The imports made, each a batch of timesheets, and the way to take one back whole.
class ImportsDialog : public QDialog {
    Q_OBJECT

public:
    explicit ImportsDialog(QWidget* parent = nullptr);

    QTableWidget* BatchGrid;
    QPushButton* RemoveButton;
    QPushButton* CloseButton;
    QStatusBar* Status; // how many imports there are

private:
    void Load();
    void RemoveClick();

    QList<ImportBatches::Batch> m_batches;
};
