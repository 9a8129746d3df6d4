/*
 * After an invoice or credit note is issued, offers to save it as a PDF, starting in the Documents
 * folder with a name built from its number. It then tells the person that the document was issued
 * and what became of the file. Choosing no file and a failed write both end in the same kind of
 * message, which points to printing again from the Invoices list.
 */
#include "edit/IssuedDocumentFile.h"

#include "invoices/InvoiceDraft.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "reports/InvoiceReport.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportError.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

void SaveIssuedDocument(QWidget* parent, const InvoiceDraft& issued) {
    // A draft with credits set is a credit note, and every text below follows that choice.
    const bool credit = issued.credits.has_value();
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("IssuedDocumentFile", text);
    };
    const QString start =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath((credit ? tr("Credit Note %1.pdf") : QStringLiteral("Invoice %1.pdf"))
                          .arg(issued.number));
    const QString fileName = ChooseFile(
        FileChoice::Save, parent, credit ? tr("Save Credit Note") : QStringLiteral("Save Invoice"),
        start, QStringLiteral("PDF files (*.pdf)"));
    // This text stays when no file name comes back from the chooser.
    QString where = QStringLiteral("It was not saved as a file; print it again from the "
                                   "Invoices list.");
    if (!fileName.isEmpty()) {
        try {
            // where changes only after SavePdf returns, so a ReportError keeps the error text
            // instead.
            InvoiceReport(issued, PrinterPaperSize()).SavePdf(fileName);
            where = QStringLiteral("It was saved as %1.").arg(QDir::toNativeSeparators(fileName));
        } catch (const ReportError& e) {
            where = e.message() + QStringLiteral("\r\nPrint it again from the Invoices list.");
        }
    }
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                (credit ? tr("Credit note %1 was issued.\r\n\r\n%2")
                        : QStringLiteral("Invoice %1 was issued.\r\n\r\n%2"))
                    .arg(issued.number, where),
                OkButton);
}
