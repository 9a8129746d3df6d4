#pragma once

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

    bool isTime() const { return unit == QLatin1String("h"); }
    // Whether the hours as printed times the rate make the amount. A line
    // without rounding bills its entries' own amounts, so its hours in
    // hundredths are then rounded for print, and marked so.
    bool hoursBillExactly() const;
};
