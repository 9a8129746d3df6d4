#pragma once

#include <QValidator>

#include <optional>

// Accepts non-negative decimals written with the locale's decimal and thousands
// separators, at most the given number of decimal places and, when a bound is
// set, no value above it; converts between such texts and numbers.
class TPosFloatValidator : public QValidator {
    Q_OBJECT

public:
    explicit TPosFloatValidator(QObject* parent = nullptr);

    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places) { m_decimalPlaces = places; }
    std::optional<double> upperBound() const { return m_upperBound; }
    void setUpperBound(std::optional<double> bound) { m_upperBound = bound; }
    QChar decimalSeparator() const { return m_decimalSeparator; }
    QChar thousandsSeparator() const { return m_thousandsSeparator; }

    State validate(QString& input, int& pos) const override;
    // Why a text this validator refuses is no such number, in words.
    QString refusal(const QString& input) const;

    double toValue(const QString& text) const; // 0 for an empty text
    QString toText(double value) const;        // grouped, with the decimal places

private:
    QString withoutGrouping(const QString& text) const;

    int m_decimalPlaces = 2;
    std::optional<double> m_upperBound;
    QChar m_decimalSeparator;
    QChar m_thousandsSeparator;
};
