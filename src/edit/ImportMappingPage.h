#pragma once

#include "import/CsvColumn.h"

#include <QMap>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;
struct ImportChoice;
struct ImportMapping;

// Which column of a CSV file of another layout holds what, how its dates and
// decimals are written, and the name to keep the mapping by for the next file.
class ImportMappingPage : public QWizardPage {
    Q_OBJECT

public:
    explicit ImportMappingPage(ImportChoice& choice);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    QComboBox* SavedCombo;
    QMap<CsvField, QComboBox*> ColumnCombos;
    QComboBox* DateOrderCombo;
    QComboBox* DecimalMarkCombo;
    QLineEdit* SaveAsEdit;
    QLabel* MissingLabel; // what the mapping still lacks

private:
    void SavedChosen();
    void Show(const QString& name, const ImportMapping& mapping);
    void Take();

    ImportChoice& m_choice;
};
