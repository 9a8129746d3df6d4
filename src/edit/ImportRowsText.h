#pragma once

#include <QCoreApplication>
#include <QLocale>

// "1 row", "1,204 rows": a count of rows as the import windows say it.
inline QString ImportRowsText(qint64 rows) {
    return rows == 1 ? QCoreApplication::translate("ImportRowsText", "1 row")
                     : QCoreApplication::translate("ImportRowsText", "%1 rows")
                           .arg(QLocale().toString(rows));
}
