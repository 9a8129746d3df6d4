/*
 * Shows the timesheets that one project holds on one day for one person, and opens any of them for
 * editing. The constructor builds a read-only grid with single-row selection, plus the buttons,
 * then calls Load. Load reads the rows into m_rows and the grid in the same order, so a grid row
 * number indexes m_rows directly. EditClick opens the current row in the detail form, notes
 * whether anything changed, and reloads so the grid matches the database.
 */
#include "lists/WeekDayRowsDialog.h"

#include "dataset/DatabaseError.h"
#include "edit/TTimesheetDetailForm.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "widgets/DialogLayout.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

WeekDayRowsDialog::WeekDayRowsDialog(const WeekProject& project, QDate day, const QString& person,
                                     QWidget* parent)
    : QDialog(parent), m_projectKey(project.projectKey), m_day(day), m_person(person) {
    setObjectName(QStringLiteral("WeekDayRowsDialog"));
    setWindowTitle(
        tr("%1 on %2").arg(project.projectName, QLocale().toString(day, QLocale::LongFormat)));
    SetHelpPage(this, QStringLiteral("week"));

    // Four columns, filled in this order by Load; cell editing is off because changes go through
    // the detail form.
    RowGrid = new QTableWidget(0, 4);
    RowGrid->setObjectName(QStringLiteral("RowGrid"));
    RowGrid->setAccessibleName(tr("Timesheets of the day"));
    RowGrid->setHorizontalHeaderLabels({tr("Start"), tr("Duration"), tr("Category"), tr("Notes")});
    RowGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RowGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RowGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the buttons instead of stepping between cells.
    RowGrid->setTabKeyNavigation(false);
    RowGrid->setWordWrap(false);
    RowGrid->verticalHeader()->hide();
    RowGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    RowGrid->horizontalHeader()->setStretchLastSection(true);

    EditButton = new QPushButton(tr("&Edit..."));
    EditButton->setObjectName(QStringLiteral("EditButton"));
    // As the default button, Enter edits the selected timesheet; activating a row does the same
    // through itemActivated.
    EditButton->setDefault(true);
    CloseButton = new QPushButton(tr("&Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* content = new QVBoxLayout;
    content->addWidget(RowGrid);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    status->showMessage(tr("A day with several timesheets is changed one timesheet at a time."));
    LayOutDialog(this, content, {EditButton, CloseButton}, status);
    resize(640, 300);

    connect(EditButton, &QPushButton::clicked, this, &WeekDayRowsDialog::EditClick);
    connect(RowGrid, &QTableWidget::itemActivated, this, &WeekDayRowsDialog::EditClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    Load();
}

void WeekDayRowsDialog::Load() {
    try {
        // On a read error the message is shown and the list is emptied, which leaves the grid
        // blank and disables Edit.
        m_rows = WeekTimes::DayRows(m_projectKey, m_day, m_person);
    } catch (const EDatabaseError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
        m_rows.clear();
    }
    // Clearing first lets Load run again after each edit without adding the rows twice.
    RowGrid->setRowCount(0);
    for (const WeekDayRow& row : std::as_const(m_rows)) {
        const int at = RowGrid->rowCount();
        RowGrid->insertRow(at);
        // Start shows only its time of day, and notes show just their first line, trimmed; for
        // example "Call\nfollow up" shows "Call".
        const QString cells[] = {FormatDateTime(QStringLiteral("t"), row.start),
                                 FormatDuration(row.worked), row.category,
                                 row.notes.section(QLatin1Char('\n'), 0, 0).trimmed()};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The first two columns, Start and Duration, are right-aligned as figures.
            if (column < 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            RowGrid->setItem(at, column, item);
        }
    }
    // Selecting the first row gives Edit and Enter a current row straight away.
    if (!m_rows.isEmpty())
        RowGrid->selectRow(0);
    EditButton->setEnabled(!m_rows.isEmpty());
}

void WeekDayRowsDialog::EditClick() {
    const int at = RowGrid->currentRow();
    // With no current row, or a row outside m_rows, there is nothing to edit.
    if (at < 0 || at >= m_rows.size())
        return;
    TTimesheetDetailForm dialog(this);
    try {
        // The flag is set when the form saved or reloaded the record, and nothing here sets it
        // back to false.
        if (dialog.EditRecord(m_rows.at(at).key) || dialog.RecordReloaded())
            m_changed = true;
    } catch (const EDatabaseError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    }
    // Reloads even after an error, since the record may have changed or gone.
    Load();
    // Keeps the same row number, clamped to the last row when the list shrank; for example, row 2
    // of a list now two rows long selects row 1.
    RowGrid->selectRow(std::min(at, int(RowGrid->rowCount()) - 1));
}
