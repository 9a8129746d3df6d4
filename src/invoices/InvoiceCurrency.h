#pragma once

#include <QString>

#include <optional>

// The currency an invoice is billed in, as an ISO 4217 code ("EUR"). The
// options name one (none: the locale's), a client may name its own, and an
// invoice keeps the one it was issued in.
namespace InvoiceCurrency {

// The code as typed, trimmed and in capitals ("eur " is EUR).
QString Normal(const QString& typed);
// Why a code cannot be a currency (not three letters A to Z), or nothing. An
// empty code is none: the next one in line applies.
std::optional<QString> Problem(const QString& code);
// The code of the locale's currency, or none when the locale has none.
QString OfLocale();
// The code an invoice is billed in: the client's, else the options', else the locale's.
QString Chosen(const QString& clientCode, const QString& optionCode);
// An amount in cents as reports print it, followed by the code when there is one.
QString Amount(qint64 cents, const QString& code);

} // namespace InvoiceCurrency
