/*
 * Reads the whole file into a TimesheetImport and shows its preview: a summary, the names it makes
 * or matches, the first rows, the unreadable rows and the totals by client. initializePage clears
 * everything and builds a reader from the format, options and mapping held in the choice. It keeps
 * the import in the choice only when the reading ends without failure or cancel. The page is a
 * commit page whose Import button is enabled only when there are new rows to write. validatePage
 * writes them and keeps the batch in the choice, or shows why nothing was written and stays.
 */
#include "edit/ImportPreviewPage.h"

#include "base/SharedHelpers.h"
#include "data/DatabaseFailureText.h"
#include "data/EImportRefused.h"
#include "data/ImportPreview.h"
#include "dataset/DatabaseError.h"
#include "edit/ImportChoice.h"
#include "edit/ImportFileReading.h"
#include "edit/ImportRowsText.h"
#include "import/ImportFormats.h"
#include "platform/BusyNotice.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A read-only table with whole-row selection, no row header and single-line rows; Tab moves past
// it instead of from cell to cell.
QTableWidget* previewGrid(const char* name, const QStringList& titles) {
    auto* table = new QTableWidget(0, int(titles.size()));
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(titles);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Row height is the font's height plus 8 pixels of room, since rows never wrap.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Numbers are right-aligned so their digits line up down the column.
QTableWidgetItem* previewCell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Appends one row; the cells go to the columns in order and the table takes them.
void addPreviewRow(QTableWidget* table, const QList<QTableWidgetItem*>& cells) {
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, cells[column]);
}

QString countText(qint64 n) {
    // Grouped as the locale writes numbers, such as 12345 as "12,345" in English.
    return QLocale().toString(n);
}

QString hoursText(qint64 seconds) {
    return FormatDuration(Duration::fromSeconds(seconds));
}

QString moneyText(qint64 cents) {
    // Amounts are held in cents: 12345 is shown as FormatMoney of 123.45.
    return FormatMoney(double(cents) / 100.0);
}

} // namespace

ImportPreviewPage::ImportPreviewPage(ImportChoice& choice) : m_choice(choice) {
    setObjectName(QStringLiteral("ImportPreviewPage"));
    setTitle(tr("Check Before Importing"));
    setSubTitle(tr("Nothing is written until you press Import. Compare the totals with the other "
                   "tracker's own report."));
    // As a commit page, once it is passed the wizard offers no way back to it or to the pages
    // before it.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("&Import"));

    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    NamesTree = new QTreeWidget;
    NamesTree->setObjectName(QStringLiteral("NamesTree"));
    NamesTree->setHeaderHidden(true);
    NamesTree->setAccessibleName(tr("Names"));
    RowsGrid =
        previewGrid("RowsGrid", {tr("Date"), tr("Start"), tr("Length"), tr("Client"), tr("Project"),
                                 tr("Category"), tr("Billable"), tr("Amount"), tr("Notes")});
    RowsGrid->setAccessibleName(tr("First rows"));
    BadRowsGrid = previewGrid("BadRowsGrid", {tr("Line"), tr("Why it cannot be read")});
    BadRowsGrid->setAccessibleName(tr("Rows that cannot be read"));
    MoreBadRowsLabel = new QLabel;
    MoreBadRowsLabel->setObjectName(QStringLiteral("MoreBadRowsLabel"));
    auto* badPage = new QWidget;
    auto* badLayout = new QVBoxLayout(badPage);
    badLayout->setContentsMargins(0, 0, 0, 0);
    badLayout->addWidget(BadRowsGrid, 1);
    badLayout->addWidget(MoreBadRowsLabel);
    TotalsGrid = previewGrid("TotalsGrid", {tr("Client"), tr("Hours"), tr("Amount")});
    TotalsGrid->setAccessibleName(tr("Totals by client"));
    // The totals fit their numbers instead: each column is sized to its content, the client column
    // takes the rest, and none is narrower than 100 pixels.
    TotalsGrid->horizontalHeader()->setStretchLastSection(false);
    TotalsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TotalsGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TotalsGrid->horizontalHeader()->setMinimumSectionSize(100);

    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->addTab(TotalsGrid, tr("&Totals by Client"));
    Tabs->addTab(NamesTree, tr("Na&mes"));
    Tabs->addTab(RowsGrid, tr("First &Rows"));
    Tabs->addTab(badPage, tr("&Unreadable Rows"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel, 0, Qt::AlignTop);
    layout->addWidget(Tabs, 1);
}

void ImportPreviewPage::Clear() {
    // Dropping the import makes isComplete false until a new reading succeeds.
    m_choice.import.reset();
    NamesTree->clear();
    for (QTableWidget* table : {RowsGrid, BadRowsGrid, TotalsGrid})
        table->setRowCount(0);
    MoreBadRowsLabel->clear();
    // Index 3 is the Unreadable Rows tab, whose count ShowBadRows may have added.
    Tabs->setTabText(3, tr("&Unreadable Rows"));
}

// The whole file is read again each time the page is reached: the choices
// before it may have changed.
void ImportPreviewPage::initializePage() {
    // Cleared first, so a failed or cancelled reading shows nothing from an earlier one.
    Clear();
    const std::unique_ptr<ImportReader> reader =
        ImportFormats::Reader(m_choice.format, m_choice.Options(), m_choice.mapping.columns);
    QString failure;
    try {
        // Inside the try, so a database error while building the import is reported like one while
        // reading.
        auto import = std::make_unique<TimesheetImport>(ImportFormats::Name(m_choice.format),
                                                        m_choice.fileName);
        import->setClientOfRowsWithout(m_choice.client);
        switch (ImportFileReading::Read(this, m_choice.fileName, *reader, *import, &failure)) {
        case ImportFileReading::Outcome::Read:
            // Only a complete reading is kept; on failure or cancel, the local import is destroyed
            // when it leaves scope.
            m_choice.import = std::move(import);
            ShowPreview(m_choice.import->preview());
            break;
        case ImportFileReading::Outcome::Failed:
            SummaryLabel->setText(tr("The file cannot be imported: %1").arg(failure));
            break;
        case ImportFileReading::Outcome::Cancelled:
            SummaryLabel->setText(tr("The reading was cancelled; go back, or read it again."));
            break;
        }
    } catch (const EDatabaseError& e) {
        SummaryLabel->setText(tr("The database cannot be read: %1").arg(e.message()));
    }
    // A file not read has nothing to show but why.
    Tabs->setVisible(bool(m_choice.import));
    emit completeChanged();
}

void ImportPreviewPage::ShowPreview(const ImportPreview& preview) {
    QStringList lines;
    // The rows read and how many are new come first; the lines on rows already imported and rows
    // that cannot be read appear only when their counts are above zero.
    lines << tr("%1 read: %2 new to import.")
                 .arg(ImportRowsText(preview.rows), countText(preview.newRows()));
    if (preview.alreadyImported > 0)
        lines << tr("%1 already imported: they are left out.")
                     .arg(ImportRowsText(preview.alreadyImported));
    if (preview.badRowCount > 0)
        lines << tr("%1 cannot be read: they are left out (see Unreadable Rows).")
                     .arg(ImportRowsText(preview.badRowCount));
    // Matches isComplete: with no new row the Import button stays disabled, and this line says
    // why.
    if (preview.newRows() == 0)
        lines << tr("There is nothing new to import.");
    SummaryLabel->setText(lines.join(QLatin1Char('\n')));
    ShowNames(preview);
    ShowRows(preview);
    ShowBadRows(preview);
    ShowTotals(preview);
}

void ImportPreviewPage::ShowNames(const ImportPreview& preview) {
    // The pairs refer to the preview's lists rather than copying them.
    const std::pair<QString, const QStringList&> groups[] = {
        {tr("New clients"), preview.newClients},
        {tr("Clients there already"), preview.matchedClients},
        {tr("New projects"), preview.newProjects},
        {tr("Projects there already"), preview.matchedProjects},
        {tr("New categories"), preview.newCategories},
        {tr("Categories there already"), preview.matchedCategories},
    };
    for (const auto& [title, names] : groups) {
        auto* group =
            new QTreeWidgetItem(NamesTree, {tr("%1: %2").arg(title, countText(names.size()))});
        for (const QString& name : names)
            new QTreeWidgetItem(group, {name});
        // Groups of 20 names or fewer are opened; a group of 25 new projects stays closed, showing
        // only its count.
        group->setExpanded(names.size() <= 20);
    }
    // Selects the first group so the tree has a current item when it gets focus.
    NamesTree->setCurrentItem(NamesTree->topLevelItem(0));
}

void ImportPreviewPage::ShowRows(const ImportPreview& preview) {
    // Line breaks in the notes are replaced by spaces on a copy, since rows never wrap.
    for (const ImportPreviewRow& row : preview.firstRows)
        addPreviewRow(
            RowsGrid,
            {previewCell(FormatDayFullYear(row.start.date())),
             previewCell(QLocale().toString(row.start.time(), QLocale::ShortFormat)),
             previewCell(hoursText(row.seconds), true), previewCell(row.client),
             previewCell(row.project), previewCell(row.category),
             previewCell(row.billable ? tr("Yes") : tr("No")),
             previewCell(moneyText(row.cents), true),
             previewCell(QString(row.notes).replace(QLatin1Char('\n'), QLatin1Char(' ')))});
    RowsGrid->resizeColumnsToContents();
}

void ImportPreviewPage::ShowBadRows(const ImportPreview& preview) {
    for (const ImportError& bad : preview.badRows)
        addPreviewRow(BadRowsGrid,
                      {previewCell(countText(bad.line), true), previewCell(bad.reason)});
    BadRowsGrid->resizeColumnToContents(0);
    // With 120 counted and 100 listed, more is 20 and the label says so; when all are listed, the
    // label stays empty.
    const qint64 more = preview.badRowCount - preview.badRows.size();
    if (preview.badRowCount == 0)
        MoreBadRowsLabel->setText(tr("Every row can be read."));
    else if (more > 0)
        MoreBadRowsLabel->setText(
            tr("... and %1 more that cannot be read.").arg(ImportRowsText(more)));
    // The tab shows the count, so unreadable rows are noticed without opening it.
    if (preview.badRowCount > 0)
        Tabs->setTabText(3, tr("&Unreadable Rows (%1)").arg(countText(preview.badRowCount)));
}

void ImportPreviewPage::ShowTotals(const ImportPreview& preview) {
    qint64 seconds = 0;
    qint64 cents = 0;
    for (const ImportClientTotal& total : preview.totals) {
        addPreviewRow(TotalsGrid,
                      {previewCell(total.client), previewCell(hoursText(total.seconds), true),
                       previewCell(moneyText(total.cents), true)});
        // Summed from the per-client rows, so the last row is the sum of those shown: 3600 and
        // 1800 seconds give 5400.
        seconds += total.seconds;
        cents += total.cents;
    }
    addPreviewRow(TotalsGrid,
                  {previewCell(tr("All clients")), previewCell(hoursText(seconds), true),
                   previewCell(moneyText(cents), true)});
    // The last row is the one added just above, the total of all clients.
    QFont bold = TotalsGrid->font();
    bold.setBold(true);
    for (int column = 0; column < TotalsGrid->columnCount(); ++column)
        TotalsGrid->item(TotalsGrid->rowCount() - 1, column)->setFont(bold);
}

bool ImportPreviewPage::isComplete() const {
    // No import, or no new rows, keeps the Import button disabled.
    return m_choice.import && m_choice.import->preview().newRows() > 0;
}

// Refused, nothing was written: the person stays on the preview.
bool ImportPreviewPage::validatePage() {
    try {
        const WaitCursor wait;
        // m_choice.import is set here, because the button is enabled only when isComplete found
        // it.
        const BusyNotice busy(
            tr("Importing %1 rows ...").arg(countText(m_choice.import->preview().newRows())));
        // The batch written is kept in the choice.
        m_choice.batch = m_choice.import->write();
        return true;
    } catch (const EImportRefused& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    tr("Nothing was imported.\r\n\r\n") + e.message(), OkButton);
    } catch (const EDatabaseError& e) {
        // A database error is put into words by DatabaseErrorText, while a refusal carries its own
        // message.
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    tr("Nothing was imported.\r\n\r\n") + DatabaseErrorText(e.message()), OkButton);
    }
    return false;
}
