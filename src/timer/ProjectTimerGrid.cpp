/*
 * Sets up a QTableView for the timer's project model and keeps its column widths in step with the
 * person's choices. Shape sets the defaults: row height from the font, single-row selection, no
 * editing, a translucent highlight and starting column widths. The stored layout is then loaded
 * over these defaults, and it is saved again in the destructor. While the person has not resized a
 * name column, FitNames sizes both name columns to their contents after each model reset and each
 * resize. m_fitting marks the widths the grid sets itself, so the sectionResized handler does not
 * take them for the person's. Cursor moves skip the leftmost marker column.
 */
#include "timer/ProjectTimerGrid.h"

#include "platform/LayoutNotSaved.h"
#include "timer/GridColumnLayout.h"
#include "timer/ProjectTimerModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QString LayoutSection = QStringLiteral("ProjectTimer");

} // namespace

ProjectTimerGrid::ProjectTimerGrid(ProjectTimerModel* model, QWidget* parent)
    : QTableView(parent), m_model(model) {
    setObjectName(QStringLiteral("ProjectGrid"));
    setAccessibleName(QStringLiteral("Projects"));
    // Tab moves on to the next control; the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setModel(model);
    // Shape must run before the stored layout loads, or the defaults would overwrite the stored
    // widths.
    Shape();
    // Shape gave both name columns 96. If both still have that width after Load, no stored width
    // replaced them, so fitting stays on. For example, a stored client width of 150 differs from
    // 96 and turns fitting off.
    const int narrow = columnWidth(ProjectTimerModel::ClientNameColumn);
    GridColumnLayout(LayoutSection).Load(*horizontalHeader());
    m_fitNames = columnWidth(ProjectTimerModel::ClientNameColumn) == narrow &&
                 columnWidth(ProjectTimerModel::ProjectNameColumn) == narrow;
    // Each load brings new names, so the fit is redone after every reset.
    connect(model, &QAbstractItemModel::modelReset, this, &ProjectTimerGrid::FitNames);
    // A width the person drags is theirs from then on.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fitting && (column == ProjectTimerModel::ClientNameColumn ||
                           column == ProjectTimerModel::ProjectNameColumn))
            m_fitNames = false;
    });
    // These run after Load, so the marker column is always 16 pixels wide and the key columns stay
    // hidden, whatever the stored layout says.
    setColumnWidth(ProjectTimerModel::FixedColumn, 16);
    setColumnHidden(ProjectTimerModel::ProjectKeyColumn, true);
    setColumnHidden(ProjectTimerModel::ClientKeyColumn, true);
}

ProjectTimerGrid::~ProjectTimerGrid() {
    QString error;
    // A failed save does not stop the grid from closing; the file name and the error text are
    // passed to TellLayoutNotSaved.
    if (!GridColumnLayout(LayoutSection).Save(*horizontalHeader(), error))
        TellLayoutNotSaved(GridColumnLayout::FileName(), error);
}

void ProjectTimerGrid::Shape() {
    setMinimumHeight(104);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // The row height is the font height plus 4, with a floor of 19: a 16-pixel font gives 20, a
    // 12-pixel font gives 19.
    verticalHeader()->setDefaultSectionSize(std::max(19, fontMetrics().height() + 4));
    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(80);
    // Every column fits the interruption dialog's 600 pixels: the times, the rate
    // and Billable as wide as their headers, the names share the rest. A stored
    // layout still wins.
    for (int column = ProjectTimerModel::StartTimeColumn;
         column <= ProjectTimerModel::BillableColumn; ++column)
        header->resizeSection(column, std::max(56, header->sectionSizeHint(column)));
    header->resizeSection(ProjectTimerModel::ClientNameColumn, 96);
    header->resizeSection(ProjectTimerModel::ProjectNameColumn, 96);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // A see-through selection lets the aqua of the running row show under it.
    QPalette seeThrough = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        QColor highlight = seeThrough.color(group, QPalette::Highlight);
        // With an alpha of 90 out of 255, about a third of the highlight colour covers the cell.
        // Setting the highlighted text to the plain text colour keeps it readable over the aqua.
        highlight.setAlpha(90);
        seeThrough.setColor(group, QPalette::Highlight, highlight);
        seeThrough.setColor(group, QPalette::HighlightedText,
                            seeThrough.color(group, QPalette::Text));
    }
    setPalette(seeThrough);
}

bool ProjectTimerGrid::ProjectSelected() const {
    const QModelIndex current = currentIndex();
    // Both checks are needed: there is no current index right after a reset, and blank rows hold
    // no project.
    return current.isValid() && m_model->project(current.row()).holdsProject();
}

void ProjectTimerGrid::SelectRow(int row) {
    // With row selection and single selection, setting the current cell also selects the whole
    // row; the client name column keeps focus off the marker column.
    setCurrentIndex(m_model->index(row, ProjectTimerModel::ClientNameColumn));
}

void ProjectTimerGrid::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, so FitNames reads the new viewport width.
    QTableView::resizeEvent(event);
    FitNames();
}

void ProjectTimerGrid::FitNames() {
    // All visible columns except the two name columns are added up in `others`. Half of what
    // remains, but at least 96, is each name column's limit, and each gets its content hint plus 8
    // within [96, share]. For example, viewport 600 and others 360 give share 120: a hint of 70
    // gives 96, a hint of 150 gives 120.
    if (!m_fitNames)
        return;
    QHeaderView* header = horizontalHeader();
    constexpr int names[] = {ProjectTimerModel::ClientNameColumn,
                             ProjectTimerModel::ProjectNameColumn};
    int others = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column) && column != names[0] && column != names[1])
            others += header->sectionSize(column);
    }
    const int share = std::max(96, (viewport()->width() - others) / 2);
    // m_fitting stays true until the function returns, so the resizes below do not switch fitting
    // off.
    const QScopedValueRollback fitting(m_fitting, true);
    for (const int column : names)
        header->resizeSection(column, std::clamp(sizeHintForColumn(column) + 8, 96, share));
}

QModelIndex ProjectTimerGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    // The base class can land on the marker column, for example with Home or when focus enters the
    // grid; the same row's client name cell is used instead.
    return to.column() == ProjectTimerModel::FixedColumn
               ? to.siblingAtColumn(ProjectTimerModel::ClientNameColumn)
               : to;
}
