#pragma once

#include "invoices/EInvoiceError.h"

#include <QStringList>

// An invoice not issued because rows its draft bills were changed, deleted or
// billed since the draft read them; nothing was stored. The message tells the
// rows in words, the first ten of them when there are more.
class EInvoiceRowsChanged : public EInvoiceError {
public:
    explicit EInvoiceRowsChanged(const QStringList& rows)
        : EInvoiceError(messageOf(rows)), m_rows(rows) {}
    const QStringList& rows() const { return m_rows; }

private:
    static QString messageOf(const QStringList& rows) {
        constexpr qsizetype Shown = 10;
        QStringList told = rows.mid(0, Shown);
        if (rows.size() > Shown)
            told << QStringLiteral("and %1 more").arg(rows.size() - Shown);
        return QStringLiteral("Nothing was issued: %1 since the draft read %2:\n%3")
            .arg(rows.size() == 1 ? QStringLiteral("an entry changed")
                                  : QStringLiteral("%1 entries changed").arg(rows.size()),
                 rows.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                 told.join(QLatin1Char('\n')));
    }

    QStringList m_rows;
};
