#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// One printed line of an invoice, as it is stored when issued.
struct InvoiceLine {
    QString description;
    double quantity = 0.0; // hours with two decimals, or pieces
    QString unit;          // "h" or "pcs"
    double rate = 0.0;
    qint64 cents = 0;
    QString projectKey;
    QString categoryKey;
    // The days of its entries, the first and the last (the same for one day).
    QDate firstDay;
    QDate lastDay;
    QString key; // as stored; empty until issued
    // On a credit note: the key of the invoice's line it credits.
    QString creditOf;

    bool isTime() const { return unit == QLatin1String("h"); }
    // Whether the hours as printed times the rate make the amount. A line
    // without rounding bills its entries' own amounts, so its hours in
    // hundredths are then rounded for print, and marked so.
    bool hoursBillExactly() const;
};
