#pragma once

#include "lists/ExportDatasetTable.h"
#include "lists/ListExportSource.h"
#include "lists/ListGrid.h"
#include "lists/ListPrintChoices.h"
#include "lists/ListReadAge.h"
#include "lists/ListRecordCommands.h"
#include "lists/ListReportPrint.h"
#include "lists/ListRowFilter.h"
#include "lists/ListSearchPanel.h"
#include "lists/ListSortOrder.h"
#include "lists/ListToolBar.h"
#include "reports/DatasetReportSource.h"
#include "reports/Report.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListNavigator;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class TBaseDetailForm;
class TClientDataset;
class TErrorProvider;
class TValidators;

// The page of one list: a grid over the rows of one table (most often joined
// with its parents), loaded by a statement the page builds, searched and sorted
// in memory, with New, Edit and Delete through the table's dialog, Export of
// chosen columns and Print through a report file.
//
// The page puts together the parts that do one job each (the tool bar, the
// search panel, the grid with its sort order, New, Edit and Delete, the print
// choices and the report print) and loads, searches and exports its rows.
//
// A descendant builds its search controls in its constructor (AddSearchField),
// and names its table, key, statement, columns, search and report through the
// virtual operations; it is made with Create<Page>(parent), which runs
// ConfigureList and then InitList, the first load.
class TBaseListFrame : public QWidget {
    Q_OBJECT

public:
    using DetailFormClass = std::function<std::unique_ptr<TBaseDetailForm>(QWidget* parent)>;

    ~TBaseListFrame() override;

    // Makes a page and loads its rows; a failed first load throws and leaves no page.
    template <class Page> static Page* Create(QWidget* parent) {
        auto page = std::unique_ptr<Page>(new Page(parent));
        page->Construct();
        return page.release();
    }

    // Reads the rows again with a statement built from the search controls.
    virtual void LoadList();

    // Puts the keys in the rows: Enter edits, Insert adds.
    void FocusRows();

    // What Export would write, every row read first. A list that offers no
    // fields for export offers its grid's columns.
    ListExportSource ExportSource();

    QAction* FindAction;
    QAction* ResetAction;
    QAction* NewAction;
    QAction* EditAction;
    QAction* DeleteAction;
    QAction* ExportAction;
    QAction* PrintAction;
    QAction* actSearch;
    // Reads the rows again (F5), keeping the search and the current record.
    QAction* RefreshAction;

protected:
    explicit TBaseListFrame(QWidget* parent = nullptr);

    // The extension points, in the order the framework calls them.
    virtual int CountSearchCriteria() { return 0; }
    // Asked before the delete's transaction; a record goes only when true.
    virtual bool MayDelete(const QString&) { return true; }
    virtual void DeleteRecord(const QString& Key);
    virtual void ListRefreshed() {}
    // ListRefreshed, with the totals marked when not every row was read.
    void ShowTotals();
    virtual void CustomizeReport() {}
    virtual void InitSearchFields();
    virtual void ClearSearchFields() {}
    virtual void ConfigureList() {}
    virtual void ApplyFilter();
    virtual void DefineColumns() {}
    virtual void InitList();
    virtual void PrepareReport() {}
    virtual QString GetKeyField() const { return QString(); }
    virtual QString GetTableName() const { return QString(); }
    // The text a grid cell of a value shows; the base shows the value's own text.
    virtual QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                                 const QString& Text) const {
        Q_UNUSED(Field);
        Q_UNUSED(Value);
        return Text;
    }
    // The same for a text made of several fields of the dataset's row.
    virtual QString CellText(int Row, const QString& Field, const QVariant& Value,
                             const QString& Text) const {
        Q_UNUSED(Row);
        return DBAdvStringGrid1GetDisplText(Field, Value, Text);
    }
    // After the current row changed, outside bulk work.
    virtual void ListDatasetAfterScroll() {}
    // Before every build of the report's pages (the preview builds them again
    // after a page set-up): totals the variables keep start again here.
    virtual void ReporterBuildStarted() {}
    // A report variable's value; nothing leaves it to the report's own fields.
    virtual std::optional<QString> ReporterGetValue(const QString& Name) {
        Q_UNUSED(Name);
        return std::nullopt;
    }

    // The search lists read their files again: Manage Lists may have changed them.
    void showEvent(QShowEvent* event) override;

    // Runs FListSQL: an empty result leaves the list closed.
    void OpenList();
    // The sort kept from a click on a title, for the statement (ListSortOrder::Stored).
    QString ReadSortOrder() const { return m_sortOrder.Stored(); }

    void FindActionExecute();
    void ResetActionExecute();
    void ExportActionExecute();
    void DBAdvStringGrid1CanSort(int Column);

    // For DefineColumns. A text column of a binary field shows its bytes as text.
    void AddColumn(const QString& Field, const QString& Title);
    void AddTextColumn(const QString& Field, const QString& Title);
    // A labelled control on the next row of the search box; returns the row.
    int AddSearchField(const QString& Caption, QWidget* Control) {
        return SearchBox->AddField(Caption, Control);
    }
    // A control without a label (a check box) on the next row, at the box's left edge.
    void AddSearchRow(QWidget* Control) { SearchBox->AddRow(Control); }
    // A control (a total) at the box's right edge, beside the last search field
    // and below Find and Reset.
    void AddSearchCorner(QWidget* Control) { SearchBox->SetCorner(Control); }
    // One report of a choice on the Print button's menu (PopupMenu2), made
    // FPrintKind (1 for the first added, and so on) and printed when chosen.
    QAction* AddPrintChoice(const char* name, const QString& caption) {
        return m_printChoices->Add(name, caption);
    }
    // The filter expression of ListDataset (see ListRowFilter); ApplyFilter
    // switches filtering on when it is not empty.
    void SetFilterText(const QString& Text) { m_filterText = Text; }
    // A date as a filter expression compares it: in the date format, quoted.
    static QString FilterDate(TDateTime Date) { return ListRowFilter::Date(Date); }
    // The name of the list's section of listgrid.ini, set before the base InitList.
    void SetGridSection(const QString& Section) { DBAdvStringGrid1->SetSection(Section); }
    void SetToolButtonVisible(QAction* action, bool visible) {
        JvToolBar1->SetButtonVisible(action, visible);
    }
    // Bulk work on the rows without the grid, navigator and page following
    // every move of the current row; the current row is put back afterwards.
    void WithoutGridUpdates(const std::function<void()>& work) {
        DBAdvStringGrid1->WithoutUpdates(work);
    }
    // A command of the page's own at the end of the toolbar and of the grid's menu.
    void AddPageCommand(QAction* action);
    // The title of the column the rows are ordered by shows the direction.
    void ShowSortIndicator();
    QLabel* StatusPanel(int index) const;

    TClientDataset* ListDataset;
    ListToolBar* JvToolBar1;
    ListSearchPanel* SearchBox;
    ListGrid* DBAdvStringGrid1;
    ListNavigator* SMDBAccessNavigator1;
    QStatusBar* JvStatusBar1;
    QMenu* PopupMenu1;
    Report Reporter;
    DatasetReportSource ListReportDataSet;
    TValidators* Validators;
    TErrorProvider* ErrorProvider;

    DetailFormClass FDetailFormClass;
    bool FSearchFailed = false;
    QString FSortFields;
    QString FSortDirection;
    QString FListSQL;
    // The report last chosen from PopupMenu2; 0 before the first choice.
    int FPrintKind = 0;
    QString FReportName;
    QString FExportFieldNames;
    QString FExportCaptions;
    // Fields an export writes as flags, lengths of time or money.
    ExportFieldKinds FExportKinds;
    // The list's name: the header line of its exports.
    QString FListTitle;

private:
    void Construct();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint,
                        const QIcon& icon);
    void BuildLayout();
    void BuildToolBar();
    void BuildStatusBar();
    void FollowRows();
    void AttachHandlers();
    void PrintChosenReport();
    void RowsComing(int count);
    void RowsCame();
    void RefreshActionExecute();
    // The fields of the grid's columns that are not hidden, in their order.
    QString ShownFieldNames() const;

    ListPrintChoices* m_printChoices;
    ListSortOrder m_sortOrder;
    ListReportPrint m_reportPrint;
    ListRecordCommands m_records;
    QString m_filterText;
    bool m_initialised = false;
    ListReadAge m_readAge;
};
