/*
 * Tells whether a time line's printed hours, repriced at its rate, give its stored cents.
 */
#include "invoices/InvoiceLine.h"

#include "invoices/InvoiceMoney.h"

#include <cmath>

bool InvoiceLine::hoursBillExactly() const {
    return InvoiceMoney::LineCents(std::llround(quantity * 100.0), rate) == cents;
}
