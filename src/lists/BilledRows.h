#pragma once

#include <QString>

#include <optional>

// Rows an invoice bills are not deleted: says so, naming the invoice, and tells
// whether there was such an invoice. billed: what is billed, such as "This
// timesheet is" (the message goes on "billed on invoice …").
bool RefusedAsBilled(const std::optional<QString>& invoiceNumber, const QString& billed);
