#include "platform/LocaleFormats.h"

#include <QLocale>

namespace {

QChar firstSeparator(const QString& pattern, QChar fallback) {
    for (const QChar c : pattern) {
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
}

} // namespace

namespace LocaleFormats {

QString shortDateFormat() {
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString shortDateFormatFullYear() {
    QString format = shortDateFormat();
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString longDateFormat() {
    return QLocale().dateFormat(QLocale::LongFormat);
}

QString longTimeFormat() {
    QString pattern = QLocale().timeFormat(QLocale::LongFormat);
    pattern.remove(QLatin1Char('t'));
    return pattern.trimmed();
}

QString shortTimeFormat() {
    return QLocale().timeFormat(QLocale::ShortFormat);
}

QChar dateSeparator() {
    return firstSeparator(shortDateFormat(), QLatin1Char('/'));
}

QChar timeSeparator() {
    return firstSeparator(shortTimeFormat(), QLatin1Char(':'));
}

QChar decimalSeparator() {
    const QString text = QLocale().decimalPoint();
    return text.isEmpty() ? QLatin1Char('.') : text.at(0);
}

QChar thousandsSeparator() {
    const QString text = QLocale().groupSeparator();
    return text.isEmpty() ? QLatin1Char(',') : text.at(0);
}

QString currencySymbol() {
    return QLocale().currencySymbol();
}

} // namespace LocaleFormats
