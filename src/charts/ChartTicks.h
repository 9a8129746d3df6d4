#pragma once

#include <QList>

// The values an axis marks: round steps (1, 2 or 5 times a power of ten) from
// at or below `low` to at or above `high`, at most `most` + 1 of them, zero
// among them whenever the range crosses it.
QList<double> ChartTicks(double low, double high, int most = 5);
