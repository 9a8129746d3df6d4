#pragma once

#include "cli/CommandSpec.h"

// "invoice ACTION": invoices made, listed, shown, paid and cancelled.
namespace InvoiceCommand {

CommandSpec Spec();
// The actions, as typed after "invoice".
QStringList Actions();
// Whether the action takes an invoice's number after it.
bool TakesNumber(const QString& action);

} // namespace InvoiceCommand
