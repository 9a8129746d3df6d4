#include "lists/BilledRows.h"

#include "platform/MessageBox.h"

bool RefusedAsBilled(const std::optional<QString>& invoiceNumber, const QString& billed) {
    if (!invoiceNumber)
        return false;
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QStringLiteral("%1 billed on invoice %2. Nothing was deleted: cancel the invoice "
                               "first (Invoices list) to release what it bills.")
                    .arg(billed, *invoiceNumber),
                OkButton);
    return true;
}
