#pragma once

#include "platform/Duration.h"

#include <QStringList>

// How the time of each entry is rounded on one invoice: never, or up to the
// next 6, 15 or 30 minutes. The recorded times stay as they are.
namespace InvoiceRounding {

enum class Step { None, Up6, Up15, Up30 };

Duration Apply(Duration worked, Step step);
// "No rounding", "Up to 6 minutes", …: in the order of Step.
QStringList Captions();

} // namespace InvoiceRounding
