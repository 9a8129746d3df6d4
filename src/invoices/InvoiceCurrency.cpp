/*
 * Checks, normalizes and picks the three-letter currency code an invoice is billed in, and prints
 * amounts with it. Chosen normalizes the client's code, then the options', and takes the first
 * that passes isCode. It falls back to the locale's code, so a mistyped code is passed over rather
 * than refused.
 */
#include "invoices/InvoiceCurrency.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"

#include <QLocale>

#include <algorithm>

namespace InvoiceCurrency {

namespace {

// Only capitals A to Z count, so a code must go through Normal first: "eur" fails here and "EUR"
// passes.
bool isCode(const QString& code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](QChar c) {
               return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
           });
}

} // namespace

QString Normal(const QString& typed) {
    return typed.trimmed().toUpper();
}

std::optional<QString> Problem(const QString& code) {
    if (code.isEmpty() || isCode(code))
        return std::nullopt;
    return QStringLiteral("\"%1\" is not a currency: give its ISO 4217 code, three letters A to Z "
                          "such as EUR, USD or GBP.")
        .arg(code);
}

QString OfLocale() {
    const QString code = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    return isCode(code) ? code : QString();
}

QString Chosen(const QString& clientCode, const QString& optionCode) {
    for (const QString& code : {Normal(clientCode), Normal(optionCode)}) {
        if (isCode(code))
            return code;
    }
    // Empty when neither code passes and the locale gives no three-letter code.
    return OfLocale();
}

QString Amount(qint64 cents, const QString& code) {
    const QString amount = FormatAmount(InvoiceMoney::AmountOf(cents));
    return code.isEmpty() ? amount : amount + QLatin1Char(' ') + code;
}

} // namespace InvoiceCurrency
