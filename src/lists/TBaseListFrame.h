#pragma once

#include "lists/ExportDatasetTable.h"
#include "lists/ListExportSource.h"
#include "platform/DateTime.h"
#include "reports/DatasetReportSource.h"
#include "reports/Report.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListColumnFit;
class ListGridModel;
class ListIndicatorHeader;
class ListNavigator;
class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class TActionButton;
class TBaseDetailForm;
class TClientDataset;
class TErrorProvider;
class TValidators;

// The page of one list: a grid over the rows of one table (most often joined
// with its parents), loaded by a statement the page builds, searched and sorted
// in memory, with New, Edit and Delete through the table's dialog, Export of
// chosen columns and Print through a report file.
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

protected:
    explicit TBaseListFrame(QWidget* parent = nullptr);

    // The extension points, in the order the framework calls them.
    virtual int CountSearchCriteria() { return 0; }
    virtual void DeleteRecord(const QString& Key);
    virtual void ListRefreshed() {}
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
    bool SortByField(const QString& FieldName);
    void SaveSortOrder(const QString& FieldName, const QString& Direction);
    QString ReadSortOrder() const;
    void PlaceSearchButtons();

    void FindActionExecute();
    void ResetActionExecute();
    void NewActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void ExportActionExecute();
    void PrintActionExecute();
    void actSearchExecute();
    void DBAdvStringGrid1CanSort(int Column);

    // For DefineColumns. A text column of a binary field shows its bytes as text.
    void AddColumn(const QString& Field, const QString& Title);
    void AddTextColumn(const QString& Field, const QString& Title);
    // A labelled control on the next row of the search box; returns the row.
    int AddSearchField(const QString& Caption, QWidget* Control);
    // A control without a label (a check box) on the next row, at the box's left edge.
    void AddSearchRow(QWidget* Control);
    // A control (a total) at the box's right edge, beside the last search field
    // and below Find and Reset.
    void AddSearchCorner(QWidget* Control) { m_searchCorner = Control; }
    // One report of a choice on the Print button's menu (PopupMenu2), made
    // FPrintKind (1 for the first added, and so on) and printed when chosen.
    // The button itself prints the last choice; before the first it opens the menu.
    QAction* AddPrintChoice(const char* name, const QString& caption);
    // The filter expression of ListDataset (see FilterExpression); ApplyFilter
    // switches filtering on when it is not empty.
    void SetFilterText(const QString& Text) { m_filterText = Text; }
    QString FilterText() const { return m_filterText; }
    // A date as a filter expression compares it: in the date format, quoted.
    static QString FilterDate(TDateTime Date);
    // The name of the list's section of listgrid.ini, set before the base InitList.
    void SetGridSection(const QString& Section) { m_gridSection = Section; }
    QString GridSection() const { return m_gridSection; }
    // The tool button of one of the page's actions.
    QToolButton* ToolButtonOf(QAction* action) const;
    void SetToolButtonVisible(QAction* action, bool visible);
    // A command of the page's own at the end of the toolbar and of the grid's menu.
    void AddPageCommand(QAction* action);
    // The title of the column the rows are ordered by shows the direction.
    void ShowSortIndicator();
    // Bulk work on the rows without the grid, navigator and page following
    // every move of the current row; the current row is put back afterwards.
    void WithoutGridUpdates(const std::function<void()>& work);
    QLabel* StatusPanel(int index) const;

    QToolBar* JvToolBar1;
    QGroupBox* SearchBox;
    TActionButton* FindButton;
    TActionButton* ResetButton;
    QTableView* DBAdvStringGrid1;
    ListNavigator* SMDBAccessNavigator1;
    QStatusBar* JvStatusBar1;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2 = nullptr;
    TClientDataset* ListDataset;
    Report Reporter;
    DatasetReportSource ListReportDataSet;
    TValidators* Validators;
    TErrorProvider* ErrorProvider;

    DetailFormClass FDetailFormClass;
    bool FSearchFailed = false;
    QString FSortFields;
    QString FSortDirection;
    QString FListSQL;
    QString FSelectedKey;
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
    void AddToolButton(QAction* action, int number);
    void BuildGrid();
    void AttachHandlers();
    // Print without the choices: the report of FPrintKind.
    void PrintChosenReport();
    void PrintReport();
    void CurrentRowChanged();
    void RowsComing(int count);
    void RowsCame();
    void CompleteList();
    bool ConfirmRowsExist(const QString& text) const;
    QString CurrentKey() const;
    QList<class QLineEdit*> PlainSearchBoxes() const;
    int NextSearchRow() const;

    ListGridModel* m_model;
    ListIndicatorHeader* m_indicator;
    QGridLayout* m_searchLayout;
    QWidget* m_searchCorner = nullptr;
    QString m_filterText;
    ListColumnFit* m_columnFit = nullptr;
    QString m_gridSection = QStringLiteral("ListGrid");
    bool m_followingGrid = false;
    int m_bulkWork = 0;
    bool m_initialised = false;
};
