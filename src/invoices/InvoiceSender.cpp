/*
 * Builds an invoice's sender from the program options, turns it into compact JSON text for the
 * invoice to keep, reads it back, and formats its contact, tax and bank lines. Storing and reading
 * both walk the one Fields table, so each field is written and read under the same key. The
 * address is kept apart, as a JSON array with one line per element.
 */
#include "invoices/InvoiceSender.h"

#include "base/CommaText.h"
#include "base/TProgramOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The stored sender's fields, by the names the invoice keeps them under.
struct Field {
    QLatin1String name;
    QString InvoiceSender::*member;
};

// Each entry pairs a JSON key with a pointer to a QString member: Stored reads through it with
// this->*, and FromStored writes through it with s.*.
const Field Fields[] = {
    {QLatin1String("name"), &InvoiceSender::name},
    {QLatin1String("email"), &InvoiceSender::email},
    {QLatin1String("phone"), &InvoiceSender::phone},
    {QLatin1String("taxNumber"), &InvoiceSender::taxNumber},
    {QLatin1String("accountHolder"), &InvoiceSender::accountHolder},
    {QLatin1String("account"), &InvoiceSender::account},
    {QLatin1String("bankCode"), &InvoiceSender::bankCode},
    {QLatin1String("paymentNote"), &InvoiceSender::paymentNote},
};

const QLatin1String AddressKey("address");

// The parts given, each after its caption, joined by a wide dot.
QString captioned(std::initializer_list<std::pair<const char*, QString>> parts) {
    QStringList given;
    for (const auto& [caption, value] : parts) {
        // Blank and whitespace-only values are left out, so no separator is doubled: with only a
        // phone, ContactLine is just the phone.
        if (!value.trimmed().isEmpty())
            given << QLatin1String(caption) + value.trimmed();
    }
    return given.join(QStringLiteral("  ·  "));
}

} // namespace

InvoiceSender InvoiceSender::FromOptions(const TProgramOptions& o) {
    InvoiceSender s;
    s.name = o.SenderName.trimmed();
    s.address = FromCommaText(o.SenderAddress);
    // Drops empty entries, so a blank address line is never printed as an empty line.
    s.address.removeAll(QString());
    s.email = o.SenderEmail.trimmed();
    s.phone = o.SenderPhone.trimmed();
    s.taxNumber = o.SenderTaxNumber.trimmed();
    s.accountHolder = o.BankAccountHolder.trimmed();
    s.account = o.BankAccount.trimmed();
    s.bankCode = o.BankCode.trimmed();
    s.paymentNote = o.PaymentNote.trimmed();
    return s;
}

bool InvoiceSender::IsEmpty() const {
    return name.trimmed().isEmpty();
}

QString InvoiceSender::Stored() const {
    // The defaulted operator== compares the QStrings by content, so a sender whose fields are all
    // empty is stored as empty text rather than as a JSON object of empty strings.
    if (*this == InvoiceSender())
        return QString();
    QJsonObject o;
    for (const Field& f : Fields)
        o.insert(f.name, this->*f.member);
    o.insert(AddressKey, QJsonArray::fromStringList(address));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

InvoiceSender InvoiceSender::FromStored(const QString& stored) {
    InvoiceSender s;
    // Text that is not a JSON object parses to an empty object, so every field and the address
    // come out empty.
    const QJsonObject o = QJsonDocument::fromJson(stored.toUtf8()).object();
    for (const Field& f : Fields)
        s.*f.member = o.value(f.name).toString();
    for (const QJsonValue& line : o.value(AddressKey).toArray())
        s.address << line.toString();
    return s;
}

QString InvoiceSender::ContactLine() const {
    return captioned({{"", email}, {"", phone}});
}

QString InvoiceSender::TaxLine() const {
    return captioned({{"Tax/VAT No. ", taxNumber}});
}

QString InvoiceSender::BankLine() const {
    return captioned({{"Account holder: ", accountHolder},
                      {"IBAN/Account: ", account},
                      {"BIC/Sort code: ", bankCode}});
}
