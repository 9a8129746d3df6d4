/*
 * Lists the import batches in a read-only grid and removes one on request. Load reads the batches
 * into m_batches and rebuilds the grid from that list in the same order, so a grid row number
 * indexes m_batches directly. RemoveClick relies on that order: it asks first, removes the batch,
 * then calls Load again whether or not the removal worked. Database failures become error messages
 * and are not thrown out of the dialog.
 */
#include "edit/ImportsDialog.h"

#include "data/DatabaseFailureText.h"
#include "data/EImportRefused.h"
#include "dataset/DatabaseError.h"
#include "edit/ImportRowsText.h"
#include "import/ImportFormats.h"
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

namespace {

// The one error box used both when loading and when removing.
void showImportError(const QString& text) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), text, OkButton);
}

} // namespace

ImportsDialog::ImportsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportsDialog"));
    setWindowTitle(tr("Imports"));
    SetHelpPage(this, QStringLiteral("import"));

    BatchGrid = new QTableWidget(0, 5);
    BatchGrid->setObjectName(QStringLiteral("BatchGrid"));
    BatchGrid->setAccessibleName(tr("Imports"));
    BatchGrid->setHorizontalHeaderLabels(
        {tr("Imported"), tr("File"), tr("Format"), tr("Rows"), tr("Hours")});
    BatchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BatchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    BatchGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    BatchGrid->setTabKeyNavigation(false);
    BatchGrid->setWordWrap(false);
    BatchGrid->verticalHeader()->hide();
    BatchGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents except File (column 1), which takes the spare width.
    BatchGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    RemoveButton = new QPushButton(tr("&Remove Import"));
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    CloseButton = new QPushButton(tr("&Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* content = new QVBoxLayout;
    content->addWidget(BatchGrid);
    Status = new QStatusBar;
    Status->setObjectName(QStringLiteral("Status"));
    Status->setSizeGripEnabled(false);
    LayOutDialog(this, content, {RemoveButton, CloseButton}, Status);
    resize(760, 340);

    connect(RemoveButton, &QPushButton::clicked, this, &ImportsDialog::RemoveClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // The list is filled as soon as the dialog is built.
    Load();
}

void ImportsDialog::Load() {
    try {
        // A failed read shows the error and leaves the list empty, so the dialog still opens with
        // nothing to remove.
        m_batches = ImportBatches::List();
    } catch (const EDatabaseError& e) {
        showImportError(DatabaseErrorText(e.message()));
        m_batches.clear();
    }
    // Clearing first lets Load run again after a removal without doubling rows.
    BatchGrid->setRowCount(0);
    for (const ImportBatches::Batch& batch : std::as_const(m_batches)) {
        const int row = BatchGrid->rowCount();
        BatchGrid->insertRow(row);
        // A format name that is not recognised is shown as stored, not as a title.
        const ImportFormat format = ImportFormats::FromName(batch.format);
        const QString cells[] = {
            FormatDateTimeFullYear(DateTime::local(batch.made)), batch.fileName,
            format == ImportFormat::Unknown ? batch.format : ImportFormats::Title(format),
            QLocale().toString(batch.rows), FormatDuration(batch.worked)};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 3 and 4, Rows and Hours, are numbers and align right.
            if (column >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            BatchGrid->setItem(row, column, item);
        }
    }
    Status->showMessage(m_batches.isEmpty()     ? tr("No imports made.")
                        : m_batches.size() == 1 ? tr("1 import.")
                                                : tr("%1 imports.").arg(m_batches.size()));
    // Selecting the first row gives Remove a current row at once. With no batches Remove is
    // disabled and Close becomes the default button.
    if (!m_batches.isEmpty())
        BatchGrid->selectRow(0);
    RemoveButton->setEnabled(!m_batches.isEmpty());
    (m_batches.isEmpty() ? CloseButton : RemoveButton)->setDefault(true);
}

void ImportsDialog::RemoveClick() {
    // currentRow is -1 when no row is current, and the upper bound keeps the index inside
    // m_batches.
    const int row = BatchGrid->currentRow();
    if (row < 0 || row >= m_batches.size())
        return;
    // The reference stays valid until Load below replaces m_batches.
    const ImportBatches::Batch& batch = m_batches.at(row);
    // Any answer but Yes leaves the import as it is.
    if (ShowMessage(MessageKind::Confirmation, tr("Remove Import"),
                    tr("Remove the import of %1 made on %2 and its timesheets (%3)? The clients, "
                       "projects and categories it made stay.")
                        .arg(batch.fileName, FormatDateTimeFullYear(DateTime::local(batch.made)),
                             ImportRowsText(batch.rows)),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    try {
        ImportBatches::Remove(batch.key);
    } catch (const EImportRefused& e) {
        showImportError(e.message());
    } catch (const EDatabaseError& e) {
        showImportError(tr("The import was not removed.\r\n\r\n") + DatabaseErrorText(e.message()));
    }
    // Reloading after success or failure shows the batches as the database now holds them.
    Load();
}
