#pragma once

class QWidget;
struct InvoiceDraft;

// Writes an invoice or credit note just issued as a PDF file where the person
// chooses, and says that it was issued and what became of the file. A file
// not written is no loss: the Invoices list prints it again.
void SaveIssuedDocument(QWidget* parent, const InvoiceDraft& issued);
