#pragma once

#include <QWizardPage>

class QLabel;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
struct ImportChoice;
struct ImportPreview;

// What the import will do, read from the whole file before anything is
// written: the rows, the names made or matched, the first rows as they will
// be, the rows that cannot be read and the totals by client. Its Import
// button writes them.
class ImportPreviewPage : public QWizardPage {
    Q_OBJECT

public:
    explicit ImportPreviewPage(ImportChoice& choice);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    QLabel* SummaryLabel;
    QTabWidget* Tabs;
    QTreeWidget* NamesTree;
    QTableWidget* RowsGrid;
    QTableWidget* BadRowsGrid;
    QLabel* MoreBadRowsLabel; // the count of bad rows not listed
    QTableWidget* TotalsGrid;

private:
    void ShowPreview(const ImportPreview& preview);
    void ShowNames(const ImportPreview& preview);
    void ShowRows(const ImportPreview& preview);
    void ShowBadRows(const ImportPreview& preview);
    void ShowTotals(const ImportPreview& preview);
    void Clear();

    ImportChoice& m_choice;
};
