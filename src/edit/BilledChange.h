#pragma once

#include <QString>

#include <optional>

// A change to a row an invoice bills is saved only when the person agrees,
// told that the invoice stays as it was issued. True when there is no such
// invoice or the person said Yes. what: "timesheet", "expense".
bool ConfirmBilledChange(const std::optional<QString>& invoiceNumber, const QString& what);
