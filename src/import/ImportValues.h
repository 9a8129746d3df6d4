#pragma once

#include "import/ImportOptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

// The texts of a file's cells read as dates, times, lengths, money and yes or
// no, exactly (no double in between). Each reading says in words why a text is
// not what it should be.
class ImportValues {
    Q_DECLARE_TR_FUNCTIONS(ImportValues)

public:
    // decimalMark null: a value with a point and a comma takes the last one, a
    // value with one mark before anything but three digits takes that one, and
    // otherwise usualMark.
    ImportValues(DateOrder order, QChar decimalMark, QChar usualMark);

    // A date that could be read either way (11/03/2026) while the order is
    // Detect is refused, never guessed.
    bool date(const QString& text, QDate* date, QString* why) const;
    // "08:15", "8:15:30", "01:26:00 PM".
    bool timeOfDay(const QString& text, QTime* time, QString* why) const;
    // A date with its time ("2026-11-03 08:15", "2026-11-03T08:15:00",
    // "11/03/2026 08:15 AM"), or a time alone on day; on the local clock.
    bool moment(const QString& text, const QDate& day, QDateTime* moment, QString* why) const;
    // "1:15", "01:17:00" or hours with decimals ("1.25", "1,25").
    bool length(const QString& text, qint64* seconds, QString* why) const;
    // An amount of money in cents, rounded half away from zero; thousands marks allowed.
    bool cents(const QString& text, qint64* cents, QString* why) const;
    bool yesNo(const QString& text, bool* value, QString* why) const;

    // The order a date alone shows (a four-digit year first, a day over 12, a
    // point as the separator); Detect when it could be either.
    static DateOrder orderOf(const QString& date);
    static QStringList tags(const QString& text);
    // A cell's text as the reasons show it, in quotation marks.
    static QString quoted(const QString& text);

private:
    bool decimal(const QString& text, qint64* units, int* scale) const;
    QChar decimalMarkOf(const QString& text) const;

    DateOrder m_order;
    QChar m_decimalMark;
    QChar m_usualMark;
};
