/*
 * The base list page: a tool bar, a hidden search box, a grid over a client dataset, a navigator
 * and a two-panel status bar, with New, Edit, Delete, Export, Print, Search and Refresh commands.
 * The constructor builds the widgets and follows the rows. Construct must then run the page's
 * ConfigureList and InitList, which attach the handlers, define the columns, load the list through
 * Reset and restore the grid layout. LoadList and OpenList read the statement in FListSQL, while
 * Find and Reset filter the rows already read by m_filterText. Sorting, printing and record
 * commands go through ListSortOrder, ListReportPrint and m_records.
 */
#include "lists/TBaseListFrame.h"

#include "base/CommaText.h"
#include "base/StringTable.h"
#include "data/DatabaseFailureQuestion.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/TClientDataset.h"
#include "edit/TBaseDetailForm.h"
#include "lists/ExportFieldCaptions.h"
#include "lists/ListExport.h"
#include "lists/ListGridModel.h"
#include "lists/ListIcons.h"
#include "lists/ListNavigator.h"
#include "lists/ListRows.h"
#include "platform/LayoutNotSaved.h"
#include "platform/MessageBox.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TTypedInput.h"
#include "widgets/TValidators.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

// Members start in declaration order: m_sortOrder, m_reportPrint and m_records dereference
// ListDataset and DBAdvStringGrid1, so those must be declared before them.
TBaseListFrame::TBaseListFrame(QWidget* parent)
    : QWidget(parent), FindAction(MakeAction("FindAction", QStringLiteral("&OK"),
                                             QStringLiteral("Find records which satisfy the "
                                                            "given criteria."),
                                             ListIcons::Get(ListIcon::Find))),
      // Alt+R opens the main window's Reports menu.
      ResetAction(MakeAction("ResetAction", QStringLiteral("R&eset"),
                             QStringLiteral("Reset the fields."), ListIcons::Get(ListIcon::Reset))),
      NewAction(MakeAction("NewAction", QStringLiteral("&New"), QStringLiteral("Add a new record."),
                           ListIcons::Get(ListIcon::New))),
      EditAction(MakeAction("EditAction", QStringLiteral("&Edit"),
                            QStringLiteral("Edit the selected record."),
                            ListIcons::Get(ListIcon::Edit))),
      DeleteAction(MakeAction("DeleteAction", QStringLiteral("&Delete"),
                              QStringLiteral("Delete the selected record."),
                              ListIcons::Get(ListIcon::Delete))),
      ExportAction(MakeAction("ExportAction", QStringLiteral("E&xport"),
                              QStringLiteral("Export the contents of the list."),
                              ListIcons::Get(ListIcon::Export))),
      PrintAction(MakeAction("PrintAction", QStringLiteral("&Print"),
                             QStringLiteral("Print the contents of the list."),
                             ListIcons::Get(ListIcon::Print))),
      actSearch(MakeAction("actSearch", QStringLiteral("&Search"),
                           QStringLiteral("Shows or hides the list search box."),
                           ListIcons::Get(ListIcon::Search))),
      RefreshAction(MakeAction(
          "RefreshAction", QStringLiteral("Re&fresh"),
          QStringLiteral("Read the list again, with the changes others "
                         "made meanwhile (F5)."),
          QIcon::fromTheme(QStringLiteral("view-refresh"), ListIcons::Get(ListIcon::Reset)))),
      ListDataset(new TClientDataset(this)), JvToolBar1(new ListToolBar),
      SearchBox(new ListSearchPanel(FindAction, ResetAction)),
      DBAdvStringGrid1(new ListGrid(ListDataset)), ListReportDataSet(ListDataset),
      ErrorProvider(new TErrorProvider(this)), m_sortOrder(*ListDataset, *DBAdvStringGrid1),
      m_reportPrint(Reporter, ListReportDataSet, *ListDataset, *DBAdvStringGrid1),
      m_records(*ListDataset, *DBAdvStringGrid1,
                {[this](QWidget* parent) { return FDetailFormClass(parent); },
                 [this] { return GetKeyField(); },
                 [this](const QString& key) { return MayDelete(key); },
                 [this](const QString& key) { DeleteRecord(key); }, [this] { ShowTotals(); }}) {
    setObjectName(QStringLiteral("BaseListFrame"));
    ListDataset->setObjectName(QStringLiteral("ListDataset"));
    // Rows are read in parts; fetching() and the rowsRead, fetchFinished and fetchFailed signals
    // report the rest.
    ListDataset->setFetchOnDemand(true);
    Validators = new TValidators(nullptr, ErrorProvider, this);
    Validators->setObjectName(QStringLiteral("Validators"));
    ErrorProvider->setObjectName(QStringLiteral("ErrorProvider"));
    BuildLayout();
    // Runs after BuildLayout because it uses the navigator and the status bar.
    FollowRows();
}

TBaseListFrame::~TBaseListFrame() {
    QString error;
    // The layout is saved only once Construct has finished; a failure is reported, not thrown,
    // since this is a destructor.
    if (m_initialised && !DBAdvStringGrid1->SaveLayout(&error))
        TellLayoutNotSaved(ListGridSettings::FileName(), error);
}

void TBaseListFrame::FocusRows() {
    DBAdvStringGrid1->setFocus(Qt::OtherFocusReason);
}

void TBaseListFrame::Construct() {
    ConfigureList();
    InitList();
    // Set only after InitList returns, so a page whose set-up threw never overwrites the saved
    // layout.
    m_initialised = true;
}

QAction* TBaseListFrame::MakeAction(const char* name, const QString& caption, const QString& hint,
                                    const QIcon& icon) {
    // The frame owns every action; the hint serves as both tooltip and status tip.
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

void TBaseListFrame::BuildLayout() {
    BuildToolBar();
    SMDBAccessNavigator1 = new ListNavigator(ListDataset);
    SMDBAccessNavigator1->setObjectName(QStringLiteral("SMDBAccessNavigator1"));
    BuildStatusBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(JvToolBar1);
    auto* searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(4, 2, 4, 4);
    searchMargin->addWidget(SearchBox);
    layout->addLayout(searchMargin);
    // A stretch of 1 gives the grid all the spare height.
    layout->addWidget(DBAdvStringGrid1, 1);
    layout->addWidget(SMDBAccessNavigator1);
    layout->addWidget(JvStatusBar1);
}

void TBaseListFrame::BuildToolBar() {
    // Numbered as the toolbar's buttons are, separators (no action) included.
    const QList<std::pair<QAction*, int>> buttons = {
        {NewAction, 1},   {EditAction, 2}, {DeleteAction, 3}, {nullptr, 4},      {ExportAction, 5},
        {PrintAction, 6}, {nullptr, 7},    {actSearch, 8},    {RefreshAction, 9}};
    for (const auto& [action, number] : buttons) {
        if (action)
            JvToolBar1->AddButton(action, number);
        else
            JvToolBar1->addSeparator();
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({NewAction, EditAction, DeleteAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ExportAction, PrintAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({actSearch, RefreshAction});
    // Anywhere on the page, the grid or the search box in front.
    RefreshAction->setShortcut(QKeySequence(Qt::Key_F5));
    // With this context and the action added to the frame, F5 works wherever the focus is inside
    // this page, but not in another page.
    RefreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(RefreshAction);
    // Emits printRequested, which AttachHandlers connects to PrintChosenReport.
    m_printChoices = new ListPrintChoices(PrintAction, JvToolBar1, PopupMenu1, FPrintKind, this);
}

void TBaseListFrame::BuildStatusBar() {
    JvStatusBar1 = new QStatusBar;
    JvStatusBar1->setObjectName(QStringLiteral("JvStatusBar1"));
    JvStatusBar1->setSizeGripEnabled(false);
    // Panel 0 shows the status and panel 1 the totals; StatusPanel looks them up by these names.
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Read out by what it says ("Total Duration: 04:30:00"); what it is for
        // comes after, and alone while it shows nothing.
        panel->setAccessibleDescription(i == 0 ? QStringLiteral("List status")
                                               : QStringLiteral("List totals"));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            panel->setMinimumWidth(200);
        // The stretch equals the index, so panel 0 keeps its width and panel 1 takes the rest.
        JvStatusBar1->addWidget(panel, i);
    }
}

void TBaseListFrame::AddPageCommand(QAction* action) {
    JvToolBar1->AddCommand(action);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(action);
}

// The grid, the navigator and the status bar follow the rows as they come and move.
void TBaseListFrame::FollowRows() {
    DBAdvStringGrid1->Model()->setDisplayText(
        [this](int row, const QString& field, const QVariant& value, const QString& text) {
            return CellText(row, field, value, text);
        });
    // The navigator is refreshed before the page's own after-scroll hook runs.
    connect(DBAdvStringGrid1, &ListGrid::currentRowShown, this, [this] {
        SMDBAccessNavigator1->refresh();
        ListDatasetAfterScroll();
    });
    connect(ListDataset, &TClientDataset::rowsRead, this, &TBaseListFrame::RowsComing);
    connect(ListDataset, &TClientDataset::fetchFinished, this, &TBaseListFrame::RowsCame);
    // The rows that came stay shown; a lost connection may be opened again.
    connect(ListDataset, &TClientDataset::fetchFailed, this, [this](const QString& message) {
        // RowsCame first, so the rows already read and their incomplete totals stay shown while
        // the question is up.
        RowsCame();
        // A yes answer reads the whole list again through Refresh.
        if (AnswerDatabaseFailure(QStringLiteral("Not every row of the list could be read."),
                                  message, QStringLiteral("The list is then read again.")))
            RefreshActionExecute();
    });
    connect(DBAdvStringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The request gives viewport coordinates, so they are mapped from the viewport, not the
        // grid.
        PopupMenu1->popup(DBAdvStringGrid1->viewport()->mapToGlobal(at));
    });
}

void TBaseListFrame::AttachHandlers() {
    // Runs once, from InitList; a second run would connect every handler twice.
    connect(FindAction, &QAction::triggered, this, &TBaseListFrame::FindActionExecute);
    connect(ResetAction, &QAction::triggered, this, &TBaseListFrame::ResetActionExecute);
    connect(DeleteAction, &QAction::triggered, this, [this] { m_records.Delete(); });
    connect(EditAction, &QAction::triggered, this, [this] { m_records.Edit(window()); });
    connect(DBAdvStringGrid1, &QTableView::doubleClicked, this,
            [this] { m_records.Edit(window()); });
    connect(NewAction, &QAction::triggered, this, [this] { m_records.New(window()); });
    connect(ExportAction, &QAction::triggered, this, &TBaseListFrame::ExportActionExecute);
    connect(m_printChoices, &ListPrintChoices::printRequested, this,
            &TBaseListFrame::PrintChosenReport);
    connect(actSearch, &QAction::triggered, SearchBox, &ListSearchPanel::Toggle);
    connect(RefreshAction, &QAction::triggered, this, &TBaseListFrame::RefreshActionExecute);
    connect(DBAdvStringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TBaseListFrame::DBAdvStringGrid1CanSort);
    // The grid's own keys: Insert adds, Enter edits, Delete deletes.
    const auto key = [this](QKeySequence sequence, QAction* action) {
        auto* shortcut = new QShortcut(sequence, DBAdvStringGrid1);
        // A widget context means these keys act only while the grid itself has the focus, so
        // Delete in a search field still edits its text.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    };
    key(QKeySequence(Qt::Key_Insert), NewAction);
    // Both the main Return key and the keypad Enter edit.
    key(QKeySequence(Qt::Key_Return), EditAction);
    key(QKeySequence(Qt::Key_Enter), EditAction);
    key(QKeySequence(Qt::Key_Delete), DeleteAction);
}

// While the rows of a long list come in, the navigator and the status bar
// count them.
void TBaseListFrame::RowsComing(int count) {
    SMDBAccessNavigator1->refresh();
    // The count uses the locale's grouping, e.g. 12,345.
    JvStatusBar1->showMessage(
        QStringLiteral("Reading the list: %1 rows so far...").arg(QLocale().toString(count)));
}

void TBaseListFrame::RowsCame() {
    JvStatusBar1->clearMessage();
    SMDBAccessNavigator1->refresh();
    ShowTotals();
}

// The page's counts and totals; of part of the rows only, they say so.
void TBaseListFrame::ShowTotals() {
    // The page's ListRefreshed runs first; the panels' text is checked only after it.
    ListRefreshed();
    if (!ListDataset->cutShort())
        return;
    const QString incomplete = QStringLiteral(" (incomplete: not every row was read)");
    bool marked = false;
    for (int i = 0; i < 2; ++i) {
        QLabel* panel = StatusPanel(i);
        // The mark is added once: a panel that already ends with it is left alone, so repeated
        // calls do not stack it, and empty panels stay empty.
        if (!panel->text().isEmpty() && !panel->text().endsWith(incomplete)) {
            panel->setText(panel->text() + incomplete);
            marked = true;
        }
    }
    // When no panel had text, panel 0 gets the notice by itself.
    if (!marked && StatusPanel(0)->text().isEmpty())
        StatusPanel(0)->setText(QStringLiteral("Incomplete: not every row was read."));
}

void TBaseListFrame::InitList() {
    // The direction is ASC before anything loads.
    FSortDirection = QStringLiteral("ASC");
    AttachHandlers();
    DefineColumns();
    // The search fields must already be in the box here.
    SearchBox->PlaceButtons();
    // On a list that is not yet open, Reset takes the branch that loads it.
    ResetActionExecute();
    InitSearchFields();
    // The layout is loaded after the columns exist and the rows are read.
    DBAdvStringGrid1->LoadLayout();
    ShowSortIndicator();
}

void TBaseListFrame::showEvent(QShowEvent* event) {
    SearchBox->ReloadLists();
    QWidget::showEvent(event);
    // The search lists are reloaded before the list is read again, once its last read is stale.
    if (m_readAge.Stale())
        RefreshActionExecute();
}

void TBaseListFrame::RefreshActionExecute() {
    // The current row's key is taken before the reload so that row can be found again.
    const QString key = ListDataset->active() && !ListDataset->isEmpty()
                            ? ListDataset->asString(GetKeyField())
                            : QString();
    try {
        LoadList();
    } catch (const EDatabaseError& e) {
        // Each retry asks again, so the loop ends only when the user declines; after a failure no
        // row is located.
        if (AnswerDatabaseFailure(QStringLiteral("The list could not be read again."), e.message(),
                                  QStringLiteral("The list is then read again.")))
            RefreshActionExecute();
        return;
    }
    if (!key.isEmpty() && ListDataset->active())
        ListDataset->locate(GetKeyField(), key);
}

void TBaseListFrame::InitSearchFields() {
    FSearchFailed = false;
}

void TBaseListFrame::AddColumn(const QString& Field, const QString& Title) {
    DBAdvStringGrid1->Model()->addColumn(Field, Title);
}

void TBaseListFrame::AddTextColumn(const QString& Field, const QString& Title) {
    DBAdvStringGrid1->Model()->addColumn(Field, Title, true);
}

QLabel* TBaseListFrame::StatusPanel(int index) const {
    return JvStatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index));
}

void TBaseListFrame::LoadList() {
    // Grid updates are off across the close, open and re-sort, and are turned back on even when
    // one of them throws.
    DBAdvStringGrid1->setUpdatesEnabled(false);
    // Dropping the click indexes gives the statement's order back; FollowTextOrder does nothing
    // while an index is set.
    ListDataset->clearIndexes();
    try {
        OpenList();
        m_sortOrder.FollowTextOrder(FSortFields, FSortDirection);
    } catch (...) {
        DBAdvStringGrid1->setUpdatesEnabled(true);
        throw;
    }
    DBAdvStringGrid1->setUpdatesEnabled(true);
    ShowSortIndicator();
}

void TBaseListFrame::OpenList() {
    // Closed before the statement and update table change.
    ListDataset->close();
    ListDataset->setCommandText(FListSQL);
    ListDataset->setUpdateTable(GetTableName(), GetKeyField());
    ListDataset->setRowStamp(RowStamp::ofKey(GetKeyField()));
    ListDataset->open();
    // The read time is marked once the open succeeds, before the first row is taken.
    m_readAge.MarkRead();
    ListDataset->first();
    // A statement that found no rows leaves the list closed.
    if (ListDataset->storedRows().rowCount() == 0 && !ListDataset->fetching())
        ListDataset->close();
    DBAdvStringGrid1->viewport()->update();
    // A list still reading its rows is refreshed when they are all there.
    if (!ListDataset->fetching())
        ShowTotals();
}

void TBaseListFrame::FindActionExecute() {
    // A false result stops the search before anything changes.
    if (!TypedInput::TakeAll(SearchBox))
        return;
    // Every row is read first, so the filter covers the whole list.
    ListRows::Complete(*ListDataset);
    ErrorProvider->ClearErrors();
    // The failure is kept for Reset.
    FSearchFailed = !Validators->Validate();
    if (FSearchFailed)
        return;
    // Filters only when a plain box holds text or the page counts criteria; otherwise it warns.
    if (SearchBox->HasPlainText() || CountSearchCriteria() > 0) {
        ApplyFilter();
        return;
    }
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(17),
                OkButton);
}

void TBaseListFrame::ResetActionExecute() {
    ListRows::Complete(*ListDataset);
    ErrorProvider->ClearErrors();
    ClearSearchFields();
    SearchBox->ClearPlainText();
    // After a failed search, Reset only clears the fields, the errors and the flag, and leaves the
    // rows as they were.
    if (FSearchFailed) {
        FSearchFailed = false;
        return;
    }
    // Every row, whatever narrowed them before: a closed list (emptied by a
    // tick or by rows gone meanwhile) loads without the last search's filter.
    m_filterText.clear();
    if (!ListDataset->active()) {
        // The old filter is removed before the load, so the rows read again are not narrowed by
        // it.
        ListRowFilter::Apply(*ListDataset, m_filterText);
        LoadList();
        return;
    }
    ApplyFilter();
}

void TBaseListFrame::ApplyFilter() {
    // The filter is applied with the grid at rest; the totals then count only the rows kept.
    DBAdvStringGrid1->WithoutUpdates([this] { ListRowFilter::Apply(*ListDataset, m_filterText); });
    if (ListDataset->active() && !ListDataset->isEmpty())
        ListDataset->first();
    DBAdvStringGrid1->viewport()->update();
    ShowTotals();
}

void TBaseListFrame::DeleteRecord(const QString& Key) {
    // Deletes by key in the database, then tells m_records.
    dmData->DeleteByKey(GetTableName(), GetKeyField(), Key);
    m_records.Deleted();
}

void TBaseListFrame::DBAdvStringGrid1CanSort(int Column) {
    const QList<ListGridModel::Column>& columns = DBAdvStringGrid1->Model()->columns();
    // A click outside the columns, such as index -1, is ignored.
    if (Column < 0 || Column >= columns.size())
        return;
    // Every row is read first, so the in-memory sort covers them all.
    ListRows::Complete(*ListDataset);
    FSortFields = columns[Column].field;
    // The indicator changes only when the sort is applied; a memo or blob column leaves it as it
    // was.
    if (m_sortOrder.SortBy(FSortFields))
        ShowSortIndicator();
    DBAdvStringGrid1->viewport()->update();
}

void TBaseListFrame::ShowSortIndicator() {
    m_sortOrder.ShowIndicator(FSortFields, FSortDirection);
}

void TBaseListFrame::ExportActionExecute() {
    // An export needs an open list with every row read.
    if (!ListRows::Exist(*ListDataset, QStringLiteral("there is nothing to export.")) ||
        !ListRows::Whole(*ListDataset, QStringLiteral("an export would leave the rest out.")))
        return;
    // The last choice of fields is offered again, also after a restart; the
    // first time, the fields the grid shows.
    ListExportSource source = ExportSource();
    if (source.lastChoice.isEmpty())
        source.lastChoice = ShownFieldNames();
    if (RunListExport(window(), source.table, source.fieldNames, source.captions, source.title,
                      source.lastChoice))
        DBAdvStringGrid1->Settings().SaveExportFields(source.lastChoice);
}

QString TBaseListFrame::ShownFieldNames() const {
    QStringList names;
    const QList<ListGridModel::Column>& columns = DBAdvStringGrid1->Model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // Section i is taken to be column i; hidden columns are left out.
        if (!DBAdvStringGrid1->horizontalHeader()->isSectionHidden(i))
            names << columns[i].field;
    }
    return ToCommaText(names);
}

ListExportSource TBaseListFrame::ExportSource() {
    // Every row is read before the table is built, so the export leaves none out.
    ListRows::Complete(*ListDataset);
    QString fields = FExportFieldNames;
    QString captions = FExportCaptions;
    // A page without its own export fields exports every grid column under its title.
    if (fields.isEmpty()) {
        QStringList names;
        QStringList titles;
        for (const ListGridModel::Column& column : DBAdvStringGrid1->Model()->columns()) {
            names << column.field;
            titles << column.title;
        }
        fields = ToCommaText(names);
        captions = ToCommaText(titles);
    }
    // The captions are passed through DistinctExportCaptions together with the field list.
    captions = ToCommaText(DistinctExportCaptions(FromCommaText(fields), FromCommaText(captions)));
    return {ExportDatasetTable(*ListDataset, FExportKinds), fields, captions,
            DBAdvStringGrid1->Settings().ReadExportFields(), FListTitle};
}

void TBaseListFrame::PrintChosenReport() {
    if (!ListRows::Exist(*ListDataset, QStringLiteral("there is nothing to print.")) ||
        !ListRows::Whole(*ListDataset, QStringLiteral("a report would leave the rest out.")))
        return;
    // Whole has already refused a list whose reading stopped short; this reads the rest of a list
    // still reading.
    ListRows::Complete(*ListDataset);
    // The page's steps go in the order ListReportPrint asks for them: PrepareReport, then
    // FReportName as the file.
    m_reportPrint.Print(window(),
                        {[this] {
                             PrepareReport();
                             return FReportName;
                         },
                         [this] { CustomizeReport(); }, [this] { ReporterBuildStarted(); },
                         [this](const QString& name) { return ReporterGetValue(name); }});
}
