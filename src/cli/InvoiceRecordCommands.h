#pragma once

class CommandArguments;
class CommandOutput;

// The invoices issued, by number: listed, shown or saved again as issued,
// marked as paid, credited (the lines --lines names, or every line not yet
// credited), cancelled. Each throws CommandFailure for a number no
// invoice has, EInvoiceError for a change its status forbids.
namespace InvoiceRecordCommands {

void List(const CommandArguments& arguments, CommandOutput& output);
void Show(const CommandArguments& arguments, CommandOutput& output);
void Paid(const CommandArguments& arguments, CommandOutput& output);
void Credit(const CommandArguments& arguments, CommandOutput& output);
void Cancel(const CommandArguments& arguments, CommandOutput& output);

} // namespace InvoiceRecordCommands
