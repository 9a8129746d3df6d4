#pragma once

#include <QString>

// The columns that tell whether a row changed since it was read: the update
// stamp every save renews, and whose record it is (empty when the table has none).
struct RowStamp {
    QString stampField;
    QString userField{};

    // The stamp columns of a table whose key is <prefix>_PK: <prefix>_UPDATEDATE
    // and <prefix>_USER. A column the table lacks is left out when writing.
    static RowStamp ofKey(const QString& keyField) {
        const QString prefix = keyField.section(QLatin1Char('_'), 0, 0);
        return {prefix + QLatin1String("_UPDATEDATE"), prefix + QLatin1String("_USER")};
    }
};
