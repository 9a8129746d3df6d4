#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The figures a chart shows: categories (the bars, the ring's segments, the
// line's points), each with one value per series, and how a value is written.
struct ChartData {
    struct Category {
        QString label;        // under a bar or in the ring's legend: "Mon 14"
        QString spoken;       // read out in full: "Mon 14 Dec"; the label when empty
        QList<double> values; // one per series; a missing one is zero
    };

    QStringList series; // in the legend, and said before each value
    QList<Category> categories;
    QString unit;     // after each value: "h"
    int decimals = 2; // the most a value shows; trailing zeros are dropped

    double value(int category, int series) const;
    // What a category's bar stacks up to, and how far down its negative parts go.
    double positiveSum(int category) const;
    double negativeSum(int category) const;
    double total(int category) const { return positiveSum(category) + negativeSum(category); }
    int seriesCount() const;
    // Nothing to draw: no category, or every value zero.
    bool isEmpty() const;

    // "6.5", in the locale's digits.
    QString number(double value) const;
    // "6.5 h".
    QString valueText(double value) const;
    QString spokenLabel(int category) const;
};
