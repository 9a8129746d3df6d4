/*
 * Checks and converts non-negative decimals written with the locale's separators, which are read
 * once from LocaleFormats when the validator is built. validate removes grouping and splits the
 * text at the first decimal separator. Both sides must then be ASCII digits within the digit and
 * decimal-place limits and under the optional bound. refusal applies the same rules to choose its
 * message, and toValue and toText convert between such texts and doubles.
 */
#include "widgets/TPosFloatValidator.h"

#include "platform/LocaleFormats.h"

#include <algorithm>
#include <cmath>

namespace {

// Rates and amounts never need more; longer numbers would lose digits as doubles.
constexpr int MaxIntegerDigits = 12;

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TPosFloatValidator::TPosFloatValidator(QObject* parent)
    : QValidator(parent), m_decimalSeparator(LocaleFormats::decimalSeparator()),
      m_thousandsSeparator(LocaleFormats::thousandsSeparator()) {}

QString TPosFloatValidator::withoutGrouping(const QString& text) const {
    QString plain = text;
    // When both separators are the same character, removing it would also remove the decimal
    // point, so grouping is kept in that case.
    if (m_thousandsSeparator != m_decimalSeparator)
        plain.remove(m_thousandsSeparator);
    return plain;
}

QValidator::State TPosFloatValidator::validate(QString& input, int&) const {
    const QString plain = withoutGrouping(input);
    const int point = plain.indexOf(m_decimalSeparator);
    const QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    // A minus sign, a second decimal separator or any other character fails here. For example,
    // with ',' as decimal and '.' as grouping, "1.234,5" becomes "1234,5", split into whole "1234"
    // and fraction "5".
    if (!std::all_of(whole.begin(), whole.end(), isAsciiDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isAsciiDigit))
        return Invalid;
    if (whole.size() > MaxIntegerDigits || fraction.size() > m_decimalPlaces ||
        (point >= 0 && m_decimalPlaces == 0))
        return Invalid;
    if (m_upperBound && toValue(input) > *m_upperBound)
        return Invalid;
    // An empty text or a lone separator stays Intermediate, so the field can be cleared and typed
    // again.
    return whole.isEmpty() && fraction.isEmpty() ? Intermediate : Acceptable;
}

QString TPosFloatValidator::refusal(const QString& input) const {
    if (input.contains(QLatin1Char('-')))
        return QStringLiteral("This field takes no negative numbers.");
    int pos = 0;
    QString plain = input;
    if (m_upperBound && validate(plain, pos) == Invalid && toValue(input) > *m_upperBound)
        return QStringLiteral("This field holds at most %1.").arg(toText(*m_upperBound));
    return QStringLiteral("This field takes a number of at most %1 digits and %2 decimal places, "
                          "such as %3.")
        .arg(MaxIntegerDigits)
        .arg(m_decimalPlaces)
        .arg(toText(1234.5));
}

double TPosFloatValidator::toValue(const QString& text) const {
    QString plain = withoutGrouping(text);
    plain.replace(m_decimalSeparator, QLatin1Char('.'));
    return plain.toDouble();
}

QString TPosFloatValidator::toText(double value) const {
    const QString number = QString::number(std::abs(value), 'f', m_decimalPlaces);
    const int point = number.indexOf(QLatin1Char('.'));
    QString text = point < 0 ? number : number.left(point);
    // Separators are inserted from the right so that positions not yet used stay put: "1234567"
    // becomes "1234,567" and then "1,234,567" with ',' as grouping.
    for (int i = int(text.size()) - 3; i > 0; i -= 3)
        text.insert(i, m_thousandsSeparator);
    if (point >= 0)
        text += m_decimalSeparator + number.mid(point + 1);
    return value < 0 ? QLatin1Char('-') + text : text;
}
