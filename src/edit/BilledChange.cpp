#include "edit/BilledChange.h"

#include "platform/MessageBox.h"

bool ConfirmBilledChange(const std::optional<QString>& invoiceNumber, const QString& what) {
    if (!invoiceNumber)
        return true;
    return ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                       QStringLiteral("This %1 is billed on invoice %2. The invoice stays as it "
                                      "was issued. Save the change anyway?")
                           .arg(what, *invoiceNumber),
                       YesButton | NoAnswerButton) == YesButton;
}
