#include "timer/RateText.h"

#include "platform/LocaleFormats.h"

namespace RateText {

QString format(double rate) {
    const double shown = rate > 0.0 ? QString::number(rate, 'g', 6).toDouble() : 0.0;
    QString text = QString::number(shown, 'f', 2);
    text.replace(QLatin1Char('.'), LocaleFormats::decimalSeparator());
    return text;
}

double parse(const QString& text) {
    QString plain = text;
    plain.replace(LocaleFormats::decimalSeparator(), QLatin1Char('.'));
    return plain.toDouble();
}

} // namespace RateText
