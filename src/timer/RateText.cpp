/*
 * Turns a project rate into the grid's locale text, without group separators and with non-finite
 * or non-positive rates shown as 0, and back again.
 */
#include "timer/RateText.h"

#include "base/SharedHelpers.h"
#include "platform/LocaleFormats.h"

#include <QLocale>

#include <cmath>

namespace RateText {

QString format(double rate) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return FormatRate(std::isfinite(rate) && rate > 0.0 ? rate : 0.0, locale);
}

double parse(const QString& text) {
    QString plain = text;
    plain.replace(LocaleFormats::decimalSeparator(), QLatin1Char('.'));
    return plain.toDouble();
}

} // namespace RateText
