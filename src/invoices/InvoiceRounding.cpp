/*
 * Rounds a worked time up to the next 6, 15 or 30 minutes, and gives each step's caption in the
 * order of Step.
 */
#include "invoices/InvoiceRounding.h"

namespace InvoiceRounding {

namespace {

qint64 minutesOf(Step step) {
    switch (step) {
    case Step::Up6:
        return 6;
    case Step::Up15:
        return 15;
    case Step::Up30:
        return 30;
    case Step::None:
        break;
    }
    return 0;
}

} // namespace

Duration Apply(Duration worked, Step step) {
    const qint64 unit = minutesOf(step) * 60000;
    if (unit == 0 || worked.msecs() <= 0)
        return worked;
    // Ceiling division in milliseconds: with Up15 (unit 900000), 16 minutes gives (960000 +
    // 899999) / 900000 = 2 units, which is 30 minutes, while exactly 15 minutes stays 15.
    return Duration::fromMSecs((worked.msecs() + unit - 1) / unit * unit);
}

QStringList Captions() {
    return {QStringLiteral("No rounding"), QStringLiteral("Up to 6 minutes"),
            QStringLiteral("Up to 15 minutes"), QStringLiteral("Up to 30 minutes")};
}

} // namespace InvoiceRounding
