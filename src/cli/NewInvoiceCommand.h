#pragma once

#include "cli/CommandSpec.h"

// "invoice new": an invoice of every unbilled billable entry of a client in a
// period, made and issued as the New Invoice dialog does, or only shown.
namespace NewInvoiceCommand {

QList<OptionSpec> Options();
// Throws UsageError, CommandFailure, EInvoiceError, EDatabaseError, ReportError.
void Run(const CommandArguments& arguments, CommandOutput& output);

} // namespace NewInvoiceCommand
