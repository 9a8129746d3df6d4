#include "lists/TBaseListFrame.h"

#include "base/CommaText.h"
#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TBaseDetailForm.h"
#include "lists/ExportDatasetTable.h"
#include "lists/ListColumnFit.h"
#include "lists/ListExport.h"
#include "lists/ListGridModel.h"
#include "lists/ListGridSettings.h"
#include "lists/ListIcons.h"
#include "lists/ListIndicatorHeader.h"
#include "lists/ListNavigator.h"
#include "lists/TListFileSearchBox.h"
#include "platform/FilterExpression.h"
#include "platform/FormatDateTime.h"
#include "platform/LayoutNotSaved.h"
#include "platform/LocaleFormats.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/TActionButton.h"
#include "platform/TClientDataset.h"
#include "platform/TErrorProvider.h"
#include "platform/TValidators.h"
#include "platform/WaitCursor.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"
#include "reports/ReportPreview.h"
#include "reports/ReportVariables.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString AscendingSuffix = QStringLiteral("__IdxA");
const QString DescendingSuffix = QStringLiteral("__IdxD");

// The page's answers to a report's variables.
class PageVariables : public ReportVariables {
public:
    PageVariables(std::function<void()> started,
                  std::function<std::optional<QString>(const QString&)> value)
        : m_started(std::move(started)), m_value(std::move(value)) {}
    void buildStarted() override { m_started(); }
    std::optional<QString> value(const QString& name) override { return m_value(name); }

private:
    std::function<void()> m_started;
    std::function<std::optional<QString>(const QString&)> m_value;
};

// A date as the pages write it into a filter: in the program's date format, or
// in the locale's short date when that format is empty.
std::optional<TDateTime> ParseDateText(const QString& text) {
    if (DateFormat.isEmpty()) {
        const QDate date =
            QLocale().toDate(text.trimmed(), LocaleFormats::shortDateFormatFullYear());
        return date.isValid() ? std::optional<TDateTime>(DateTime::fromDate(date)) : std::nullopt;
    }
    const QStringList parts =
        text.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
    const QString order = DateFormat.toUpper();
    if (parts.size() != 3)
        return std::nullopt;
    // The format names its parts in order: YYYY/MM/DD, DD/MM/YYYY or MM/DD/YYYY.
    int year = 0, month = 0, day = 0;
    const QStringList names = {order.left(2), order.mid(order.indexOf(QLatin1Char('/')) + 1, 2),
                               order.right(2)};
    for (int i = 0; i < 3; ++i) {
        const int value = parts[i].toInt();
        if (names[i] == QLatin1String("YY"))
            year = value;
        else if (names[i] == QLatin1String("MM"))
            month = value;
        else
            day = value;
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<TDateTime>(DateTime::fromDate(date)) : std::nullopt;
}

} // namespace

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
      ListDataset(new TClientDataset(this)), ListReportDataSet(ListDataset),
      ErrorProvider(new TErrorProvider(this)), m_model(new ListGridModel(ListDataset, this)) {
    setObjectName(QStringLiteral("BaseListFrame"));
    ListDataset->setObjectName(QStringLiteral("ListDataset"));
    ListDataset->setFetchOnDemand(true);
    Validators = new TValidators(nullptr, ErrorProvider, this);
    Validators->setObjectName(QStringLiteral("Validators"));
    ErrorProvider->setObjectName(QStringLiteral("ErrorProvider"));
    BuildLayout();
}

TBaseListFrame::~TBaseListFrame() {
    QString error;
    if (m_initialised && !ListGridSettings(m_gridSection)
                              .SaveLayout(*m_indicator, *DBAdvStringGrid1->horizontalHeader(),
                                          m_columnFit->unsized(), &error))
        TellLayoutNotSaved(ListGridSettings::FileName(), error);
}

void TBaseListFrame::Construct() {
    ConfigureList();
    InitList();
    m_initialised = true;
}

QAction* TBaseListFrame::MakeAction(const char* name, const QString& caption, const QString& hint,
                                    const QIcon& icon) {
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

void TBaseListFrame::BuildLayout() {
    BuildToolBar();

    SearchBox = new QGroupBox(QStringLiteral("Search"));
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setVisible(false);
    m_searchLayout = new QGridLayout(SearchBox);
    m_searchLayout->setHorizontalSpacing(8);
    m_searchLayout->setVerticalSpacing(6);
    FindButton = new TActionButton(FindAction);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    ResetButton = new TActionButton(ResetAction);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));

    BuildGrid();

    SMDBAccessNavigator1 = new ListNavigator(ListDataset);
    SMDBAccessNavigator1->setObjectName(QStringLiteral("SMDBAccessNavigator1"));

    JvStatusBar1 = new QStatusBar;
    JvStatusBar1->setObjectName(QStringLiteral("JvStatusBar1"));
    JvStatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Read out with what it is, not as an empty label while it shows nothing.
        panel->setAccessibleName(i == 0 ? QStringLiteral("List status")
                                        : QStringLiteral("List totals"));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            panel->setMinimumWidth(200);
        JvStatusBar1->addWidget(panel, i);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(JvToolBar1);
    auto* searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(4, 2, 4, 4);
    searchMargin->addWidget(SearchBox);
    layout->addLayout(searchMargin);
    layout->addWidget(DBAdvStringGrid1, 1);
    layout->addWidget(SMDBAccessNavigator1);
    layout->addWidget(JvStatusBar1);
}

void TBaseListFrame::BuildToolBar() {
    JvToolBar1 = new QToolBar;
    JvToolBar1->setObjectName(QStringLiteral("JvToolBar1"));
    JvToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    JvToolBar1->setIconSize(QSize(24, 24));
    // Numbered as the toolbar's buttons are, separators (no action) included.
    const QList<std::pair<QAction*, int>> buttons = {
        {NewAction, 1},    {EditAction, 2},  {DeleteAction, 3}, {nullptr, 4},
        {ExportAction, 5}, {PrintAction, 6}, {nullptr, 7},      {actSearch, 8}};
    for (const auto& [action, number] : buttons) {
        if (!action) {
            JvToolBar1->addSeparator();
            continue;
        }
        AddToolButton(action, number);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({NewAction, EditAction, DeleteAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({ExportAction, PrintAction});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actSearch);
}

void TBaseListFrame::AddToolButton(QAction* action, int number) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("ToolButton%1").arg(number));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setDefaultAction(action);
    // The page's menu and keys carry the mnemonics; captions here stay plain
    // so that they never compete with the main window's.
    button->setText(action->text().remove(QLatin1Char('&')));
    connect(action, &QAction::changed, button,
            [button, action] { button->setText(action->text().remove(u'&')); });
    button->setMinimumWidth(56);
    JvToolBar1->addWidget(button);
}

void TBaseListFrame::AddPageCommand(QAction* action) {
    JvToolBar1->addSeparator();
    AddToolButton(action, int(JvToolBar1->actions().size()) + 1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(action);
}

void TBaseListFrame::BuildGrid() {
    DBAdvStringGrid1 = new QTableView;
    DBAdvStringGrid1->setObjectName(QStringLiteral("DBAdvStringGrid1"));
    // Tab leaves the grid; the arrow keys move within it. The page that shows
    // it names it after its tab.
    DBAdvStringGrid1->setTabKeyNavigation(false);
    m_indicator = new ListIndicatorHeader(DBAdvStringGrid1);
    DBAdvStringGrid1->setVerticalHeader(m_indicator);
    DBAdvStringGrid1->setModel(m_model);
    DBAdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvStringGrid1->setWordWrap(false);
    DBAdvStringGrid1->setAlternatingRowColors(true);
    DBAdvStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Banded in the info background and the window's colour.
    QPalette palette = DBAdvStringGrid1->palette();
    palette.setColor(QPalette::AlternateBase, palette.color(QPalette::ToolTipBase));
    DBAdvStringGrid1->setPalette(palette);
    const int rowHeight = DBAdvStringGrid1->fontMetrics().height() + 6;
    m_indicator->setDefaultSectionSize(rowHeight);
    m_indicator->setMinimumSectionSize(rowHeight);

    QHeaderView* titles = DBAdvStringGrid1->horizontalHeader();
    // A column's content width is measured on the rows in view, never the whole list.
    DBAdvStringGrid1->verticalHeader()->setResizeContentsPrecision(0);
    titles->setSectionsMovable(true);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultSectionSize(ListGridSettings::DefaultWidth);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSortIndicatorShown(false);
    titles->setSectionsClickable(true);
    // The last column takes the room the others leave.
    titles->setStretchLastSection(true);

    m_model->setDisplayText(
        [this](const QString& field, const QVariant& value, const QString& text) {
            return DBAdvStringGrid1GetDisplText(field, value, text);
        });
    connect(DBAdvStringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_followingGrid || !current.isValid() || !ListDataset->active() ||
                    current.row() == ListDataset->position())
                    return;
                ListDataset->moveTo(current.row());
            });
    connect(ListDataset, &TClientDataset::afterScroll, this, &TBaseListFrame::CurrentRowChanged);
    connect(ListDataset, &TClientDataset::rowsRead, this, &TBaseListFrame::RowsComing);
    connect(ListDataset, &TClientDataset::fetchFinished, this, &TBaseListFrame::RowsCame);
    connect(ListDataset, &TClientDataset::fetchFailed, this, [this](const QString& message) {
        RowsCame();
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("Not every row of the list could be read:\r\n") + message,
                    OkButton);
    });
    connect(ListDataset, &TClientDataset::rowsReset, this, &TBaseListFrame::CurrentRowChanged);
    m_columnFit = new ListColumnFit(DBAdvStringGrid1);
    connect(ListDataset, &TClientDataset::rowsReset, m_columnFit, &ListColumnFit::fit);
    connect(ListDataset, &TClientDataset::rowsAppended, m_columnFit, &ListColumnFit::fit);
    connect(ListDataset, &TClientDataset::afterClose, this, &TBaseListFrame::CurrentRowChanged);
    connect(DBAdvStringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBAdvStringGrid1->mapToGlobal(at)); });
}

// The grid, its indicator, the navigator and the page follow the dataset's
// current row, except while bulk work moves it.
void TBaseListFrame::CurrentRowChanged() {
    if (m_bulkWork > 0)
        return;
    SMDBAccessNavigator1->refresh();
    const int row = ListDataset->active() && !ListDataset->isEmpty() ? ListDataset->position() : -1;
    m_indicator->setCurrentRow(row);
    if (row >= 0 && row < m_model->rowCount()) {
        const QModelIndex current = DBAdvStringGrid1->currentIndex();
        if (current.row() != row) {
            const QScopedValueRollback guard(m_followingGrid, true);
            const QModelIndex target =
                m_model->index(row, current.isValid() ? current.column() : 0);
            DBAdvStringGrid1->selectionModel()->setCurrentIndex(
                target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            DBAdvStringGrid1->scrollTo(target);
        }
    }
    ListDatasetAfterScroll();
}

// While the rows of a long list come in, the navigator and the status bar
// count them.
void TBaseListFrame::RowsComing(int count) {
    SMDBAccessNavigator1->refresh();
    JvStatusBar1->showMessage(
        QStringLiteral("Reading the list: %1 rows so far...").arg(QLocale().toString(count)));
}

void TBaseListFrame::RowsCame() {
    JvStatusBar1->clearMessage();
    SMDBAccessNavigator1->refresh();
    ListRefreshed();
}

// Commands that work on the whole list wait for the rest of its rows.
void TBaseListFrame::CompleteList() {
    if (!ListDataset->fetching())
        return;
    const WaitCursor wait;
    ListDataset->fetchAll();
}

void TBaseListFrame::AttachHandlers() {
    connect(FindAction, &QAction::triggered, this, &TBaseListFrame::FindActionExecute);
    connect(ResetAction, &QAction::triggered, this, &TBaseListFrame::ResetActionExecute);
    connect(DeleteAction, &QAction::triggered, this, &TBaseListFrame::DeleteActionExecute);
    connect(EditAction, &QAction::triggered, this, &TBaseListFrame::EditActionExecute);
    connect(DBAdvStringGrid1, &QTableView::doubleClicked, this, &TBaseListFrame::EditActionExecute);
    connect(NewAction, &QAction::triggered, this, &TBaseListFrame::NewActionExecute);
    connect(ExportAction, &QAction::triggered, this, &TBaseListFrame::ExportActionExecute);
    connect(PrintAction, &QAction::triggered, this, &TBaseListFrame::PrintActionExecute);
    connect(actSearch, &QAction::triggered, this, &TBaseListFrame::actSearchExecute);
    connect(DBAdvStringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TBaseListFrame::DBAdvStringGrid1CanSort);
    // The grid's own keys: Insert adds, Enter edits, Delete deletes.
    const auto key = [this](QKeySequence sequence, QAction* action) {
        auto* shortcut = new QShortcut(sequence, DBAdvStringGrid1);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
    };
    key(QKeySequence(Qt::Key_Insert), NewAction);
    key(QKeySequence(Qt::Key_Return), EditAction);
    key(QKeySequence(Qt::Key_Enter), EditAction);
    key(QKeySequence(Qt::Key_Delete), DeleteAction);
}

void TBaseListFrame::InitList() {
    FSortDirection = QStringLiteral("ASC");
    AttachHandlers();
    DefineColumns();
    PlaceSearchButtons();
    ResetActionExecute();
    InitSearchFields();
    m_columnFit->setUnsized(ListGridSettings(m_gridSection)
                                .LoadLayout(*m_indicator, *DBAdvStringGrid1->horizontalHeader()));
    m_columnFit->fit();
    ShowSortIndicator();
}

void TBaseListFrame::showEvent(QShowEvent* event) {
    for (TListFileSearchBox* list : SearchBox->findChildren<TListFileSearchBox*>())
        list->Reload();
    QWidget::showEvent(event);
}

void TBaseListFrame::InitSearchFields() {
    FSearchFailed = false;
}

void TBaseListFrame::AddColumn(const QString& Field, const QString& Title) {
    m_model->addColumn(Field, Title);
}

// An empty grid counts one row already.
int TBaseListFrame::NextSearchRow() const {
    return m_searchLayout->count() == 0 ? 0 : m_searchLayout->rowCount();
}

void TBaseListFrame::AddTextColumn(const QString& Field, const QString& Title) {
    m_model->addColumn(Field, Title, true);
}

int TBaseListFrame::AddSearchField(const QString& Caption, QWidget* Control) {
    const int row = NextSearchRow();
    auto* label = new QLabel(Caption);
    label->setBuddy(Control);
    m_searchLayout->addWidget(label, row, 0);
    m_searchLayout->addWidget(Control, row, 1, Qt::AlignLeft);
    return row;
}

void TBaseListFrame::AddSearchRow(QWidget* Control) {
    m_searchLayout->addWidget(Control, NextSearchRow(), 0, 1, 2, Qt::AlignLeft);
}

void TBaseListFrame::PlaceSearchButtons() {
    // The buttons stand at the box's right edge, Find above Reset.
    const int fieldRows = m_searchLayout->rowCount();
    const int column = std::max(m_searchLayout->columnCount(), 2) + 1;
    m_searchLayout->setColumnStretch(column - 1, 1);
    m_searchLayout->addWidget(FindButton, 0, column, Qt::AlignTop | Qt::AlignRight);
    m_searchLayout->addWidget(ResetButton, 1, column, Qt::AlignTop | Qt::AlignRight);
    if (m_searchCorner)
        m_searchLayout->addWidget(m_searchCorner, std::max(fieldRows - 1, 2), column - 1, 1, 2,
                                  Qt::AlignBottom | Qt::AlignRight);
    m_searchLayout->setRowStretch(std::max(m_searchLayout->rowCount(), 2), 1);
}

QToolButton* TBaseListFrame::ToolButtonOf(QAction* action) const {
    for (QToolButton* button : JvToolBar1->findChildren<QToolButton*>()) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

void TBaseListFrame::SetToolButtonVisible(QAction* action, bool visible) {
    for (QAction* holder : JvToolBar1->actions()) {
        if (JvToolBar1->widgetForAction(holder) == ToolButtonOf(action))
            holder->setVisible(visible);
    }
}

QLabel* TBaseListFrame::StatusPanel(int index) const {
    return JvStatusBar1->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index));
}

void TBaseListFrame::WithoutGridUpdates(const std::function<void()>& work) {
    const int position = ListDataset->active() ? ListDataset->position() : -1;
    DBAdvStringGrid1->setUpdatesEnabled(false);
    ++m_bulkWork;
    const auto resume = [this] {
        --m_bulkWork;
        DBAdvStringGrid1->setUpdatesEnabled(true);
    };
    try {
        work();
    } catch (...) {
        resume();
        throw;
    }
    resume();
    if (position >= 0 && ListDataset->active() && !ListDataset->isEmpty())
        ListDataset->moveTo(std::min(position, ListDataset->recordCount() - 1));
    CurrentRowChanged();
}

void TBaseListFrame::LoadList() {
    DBAdvStringGrid1->setUpdatesEnabled(false);
    ListDataset->clearIndexes();
    try {
        OpenList();
    } catch (...) {
        DBAdvStringGrid1->setUpdatesEnabled(true);
        throw;
    }
    DBAdvStringGrid1->setUpdatesEnabled(true);
    ShowSortIndicator();
}

void TBaseListFrame::OpenList() {
    const QSqlDatabase db = dmData->Connection();
    if (!db.isOpen())
        QSqlDatabase::database(db.connectionName(), true);
    ListDataset->close();
    ListDataset->setCommandText(FListSQL);
    ListDataset->setUpdateTable(GetTableName(), GetKeyField());
    ListDataset->open();
    ListDataset->first();
    // A statement that found no rows leaves the list closed.
    if (ListDataset->storedRows().rowCount() == 0 && !ListDataset->fetching())
        ListDataset->close();
    DBAdvStringGrid1->viewport()->update();
    // A list still reading its rows is refreshed when they are all there.
    if (!ListDataset->fetching())
        ListRefreshed();
}

void TBaseListFrame::actSearchExecute() {
    SearchBox->setVisible(!SearchBox->isVisible());
    if (SearchBox->isVisible()) {
        if (QWidget* first = SearchBox->nextInFocusChain(); first && SearchBox->isAncestorOf(first))
            first->setFocus();
    }
}

// The plain text boxes placed directly in the search box, in their order.
QList<QLineEdit*> TBaseListFrame::PlainSearchBoxes() const {
    QList<QLineEdit*> boxes;
    for (QLineEdit* edit : SearchBox->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (edit->metaObject() == &QLineEdit::staticMetaObject)
            boxes << edit;
    }
    return boxes;
}

void TBaseListFrame::FindActionExecute() {
    CompleteList();
    ErrorProvider->ClearErrors();
    FSearchFailed = !Validators->Validate();
    if (FSearchFailed)
        return;
    int count = 0;
    for (QLineEdit* edit : PlainSearchBoxes()) {
        if (!edit->text().isEmpty()) {
            count = 1;
            break;
        }
    }
    if (count == 0)
        count = CountSearchCriteria();
    if (count > 0) {
        ApplyFilter();
        return;
    }
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(17),
                OkButton);
}

void TBaseListFrame::ResetActionExecute() {
    CompleteList();
    ErrorProvider->ClearErrors();
    ClearSearchFields();
    for (QLineEdit* edit : PlainSearchBoxes())
        edit->clear();
    if (FSearchFailed) {
        FSearchFailed = false;
        return;
    }
    if (!ListDataset->active()) {
        LoadList();
        return;
    }
    m_filterText.clear();
    ApplyFilter();
}

void TBaseListFrame::ApplyFilter() {
    WithoutGridUpdates([this] {
        if (m_filterText.isEmpty()) {
            ListDataset->setRowFilter(nullptr);
            return;
        }
        const FilterExpression::Predicate predicate =
            FilterExpression::compile(m_filterText, ListDataset->fields(),
                                      [](const QString& text) { return ParseDateText(text); });
        ListDataset->setRowFilter([predicate](const TClientDataset& dataset, int row) {
            return predicate(dataset.storedRows(), row);
        });
    });
    if (ListDataset->active() && !ListDataset->isEmpty())
        ListDataset->first();
    DBAdvStringGrid1->viewport()->update();
    ListRefreshed();
}

QString TBaseListFrame::FilterDate(TDateTime Date) {
    const QString text =
        DateFormat.isEmpty()
            ? QLocale().toString(DateTime::toDate(Date), LocaleFormats::shortDateFormatFullYear())
            : FormatDateTime(DateFormat, Date);
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString TBaseListFrame::CurrentKey() const {
    if (!ListDataset->active() || ListDataset->isEmpty())
        return QString();
    return ListDataset->asString(GetKeyField());
}

void TBaseListFrame::NewActionExecute() {
    const std::unique_ptr<TBaseDetailForm> form = FDetailFormClass(window());
    if (!form->EditRecord(QString()))
        return;
    WithoutGridUpdates([this] {
        if (!ListDataset->active())
            ListDataset->open();
        ListDataset->refresh();
    });
    ListDataset->locate(GetKeyField(), form->RecordKey());
    DBAdvStringGrid1->viewport()->update();
    ListRefreshed();
}

void TBaseListFrame::EditActionExecute() {
    if (!ListDataset->active()) {
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("The list is empty: there is no record to edit."), OkButton);
        return;
    }
    const std::unique_ptr<TBaseDetailForm> form = FDetailFormClass(window());
    FSelectedKey = CurrentKey();
    if (!form->EditRecord(FSelectedKey))
        return;
    WithoutGridUpdates([this] { ListDataset->refresh(); });
    ListDataset->locate(GetKeyField(), form->RecordKey());
    DBAdvStringGrid1->viewport()->update();
    ListRefreshed();
}

void TBaseListFrame::DeleteActionExecute() {
    if (TimerActive) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(8),
                    OkButton);
        return;
    }
    if (!ListDataset->active()) {
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("The list is empty: there is no record to delete."), OkButton);
        return;
    }
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    LoadStr(7), YesButton | NoAnswerButton) != YesButton)
        return;
    // The backup needs the connection to itself.
    CompleteList();
    // A failed backup tells its own story; nothing is deleted then.
    if (options->ForceBackupBeforeDelete && !dmData->BackupRestoreExecute())
        return;
    FSelectedKey = CurrentKey();
    if (!FSelectedKey.isEmpty())
        DeleteRecord(FSelectedKey);
}

// The grid draws again before the message, so the deleted row is gone while it shows.
void TBaseListFrame::DeleteRecord(const QString& Key) {
    dmData->DeleteByKey(GetTableName(), GetKeyField(), Key);
    WithoutGridUpdates([this] {
        ListDataset->refresh();
        if (ListDataset->isEmpty())
            ListDataset->close();
    });
    DBAdvStringGrid1->viewport()->update();
    ListRefreshed();
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                LoadStr(18), OkButton);
}

void TBaseListFrame::DBAdvStringGrid1CanSort(int Column) {
    if (Column < 0 || Column >= m_model->columns().size())
        return;
    CompleteList();
    FSortFields = m_model->columns()[Column].field;
    SortByField(FSortFields);
    DBAdvStringGrid1->viewport()->update();
}

bool TBaseListFrame::SortByField(const QString& FieldName) {
    if (!ListDataset->active() || !ListDataset->hasField(FieldName))
        return false;
    const FieldType type = ListDataset->fieldType(FieldName);
    if (type == FieldType::Memo || type == FieldType::Blob)
        return false;
    const bool descending = ListDataset->indexName() == FieldName + AscendingSuffix;
    const QString name = FieldName + (descending ? DescendingSuffix : AscendingSuffix);
    ListDataset->addIndex(name, FieldName, descending);
    WithoutGridUpdates([this, &name] { ListDataset->setIndexName(name); });
    SaveSortOrder(FieldName, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    ShowSortIndicator();
    return true;
}

void TBaseListFrame::SaveSortOrder(const QString& FieldName, const QString& Direction) {
    QString error;
    if (!ListGridSettings(m_gridSection).SaveSortOrder(FieldName, Direction, &error))
        TellLayoutNotSaved(ListGridSettings::FileName(), error);
}

// A stored sort is used only when it names one of the grid's columns and a
// direction: the text goes into the statement.
QString TBaseListFrame::ReadSortOrder() const {
    const QString stored = ListGridSettings(m_gridSection).ReadSortOrder();
    const QStringList parts = stored.split(QLatin1Char(' '));
    const QString field = parts.value(0);
    const QString direction = parts.value(1);
    const bool known =
        std::any_of(m_model->columns().cbegin(), m_model->columns().cend(),
                    [&](const ListGridModel::Column& column) { return column.field == field; });
    if (parts.size() != 2 || !known ||
        (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")))
        return QStringLiteral(" ");
    return stored;
}

void TBaseListFrame::ShowSortIndicator() {
    QHeaderView* titles = DBAdvStringGrid1->horizontalHeader();
    QString field;
    bool descending = false;
    const QString index = ListDataset->indexName();
    if (!index.isEmpty()) {
        field = index.chopped(AscendingSuffix.size());
        descending = index.endsWith(DescendingSuffix);
    } else if (FSortDirection.isEmpty()) {
        const QStringList parts = FSortFields.split(QLatin1Char(' '));
        field = parts.value(0);
        descending = parts.value(1) == QLatin1String("DESC");
    }
    for (int i = 0; i < m_model->columns().size(); ++i) {
        if (m_model->columns()[i].field == field) {
            titles->setSortIndicatorShown(true);
            titles->setSortIndicator(i, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
    titles->setSortIndicatorShown(false);
}

void TBaseListFrame::ExportActionExecute() {
    if (!ListDataset->active()) {
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("The list is empty: there is nothing to export."), OkButton);
        return;
    }
    // The last choice of fields is offered again, also after a restart.
    ListExportSource source = ExportSource();
    if (RunListExport(window(), source.table, source.fieldNames, source.captions, source.title,
                      source.lastChoice))
        ListGridSettings(m_gridSection).SaveExportFields(source.lastChoice);
}

ListExportSource TBaseListFrame::ExportSource() {
    CompleteList();
    QString fields = FExportFieldNames;
    QString captions = FExportCaptions;
    if (fields.isEmpty()) {
        QStringList names;
        QStringList titles;
        for (const ListGridModel::Column& column : m_model->columns()) {
            names << column.field;
            titles << column.title;
        }
        fields = ToCommaText(names);
        captions = ToCommaText(titles);
    }
    return {ExportDatasetTable(*ListDataset, FExportKinds), fields, captions,
            ListGridSettings(m_gridSection).ReadExportFields(), FListTitle};
}

QAction* TBaseListFrame::AddPrintChoice(const char* name, const QString& caption) {
    if (!PopupMenu2) {
        PopupMenu2 = new QMenu(this);
        PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
        // The button takes the choices from the action; the menu's own action
        // is then Print, so the button must not be given it.
        PrintAction->setMenu(PopupMenu2);
        if (QToolButton* button = ToolButtonOf(PrintAction))
            button->setPopupMode(QToolButton::MenuButtonPopup);
        // The grid's menu prints at once, the choice made last, or what the
        // page prints before any choice.
        auto* printChosen = new QAction(PrintAction->icon(), PrintAction->text(), this);
        printChosen->setObjectName(QStringLiteral("PrintChosenAction"));
        connect(printChosen, &QAction::triggered, this, &TBaseListFrame::PrintChosenReport);
        PopupMenu1->insertAction(PrintAction, printChosen);
        PopupMenu1->removeAction(PrintAction);
    }
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    const int kind = int(PopupMenu2->actions().size()) + 1;
    PopupMenu2->addAction(action);
    connect(action, &QAction::triggered, this, [this, kind] {
        FPrintKind = kind;
        PrintActionExecute();
    });
    return action;
}

void TBaseListFrame::PrintActionExecute() {
    if (PopupMenu2 && FPrintKind == 0) {
        QToolButton* button = ToolButtonOf(PrintAction);
        PopupMenu2->popup(button && button->isVisible()
                              ? button->mapToGlobal(QPoint(0, button->height()))
                              : QCursor::pos());
        return;
    }
    PrintChosenReport();
}

void TBaseListFrame::PrintChosenReport() {
    if (!ListDataset->active()) {
        ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QStringLiteral("The list is empty: there is nothing to print."), OkButton);
        return;
    }
    CompleteList();
    // A report orders the rows its own way; the grid gets its order back.
    const QString index = ListDataset->indexName();
    const auto restoreOrder = [this, &index] {
        WithoutGridUpdates([this, &index] {
            ListDataset->setSortFields({});
            if (!index.isEmpty())
                ListDataset->setIndexName(index);
        });
    };
    try {
        PrintReport();
    } catch (...) {
        restoreOrder();
        throw;
    }
    restoreOrder();
}

void TBaseListFrame::PrintReport() {
    PrepareReport();
    QString fileName = FReportName;
    if (!FindReportFile(fileName))
        return;
    if (!Reporter.load(fileName))
        throw ReportError(Reporter.errorString());
    ApplyReportHeaders(Reporter);
    CustomizeReport();
    Reporter.setDataSource(&ListReportDataSet);
    PageVariables variables([this] { ReporterBuildStarted(); },
                            [this](const QString& name) { return ReporterGetValue(name); });
    Reporter.setVariables(&variables);
    bool built = false;
    WithoutGridUpdates([this, &built] { built = Reporter.build(); });
    if (!built)
        throw ReportError(Reporter.errorString());
    ReportPreview preview(window());
    preview.setReport(&Reporter);
    WithoutGridUpdates([&preview] { ExecModal(preview); });
    Reporter.setVariables(nullptr);
}
