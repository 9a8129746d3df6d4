#pragma once

#include <QtGlobal>

// An amount as the database keeps it (a double) in whole cents, rounded half
// away from zero on the decimal the double was written as: 2.315 is 2.32, as
// typed or worked out, though the nearest double lies just below it. Every
// report, list total and invoice rounds through here, so they agree to the cent.
// What is not a number or infinite counts as nothing; amounts past a hundred
// thousand billion are rounded on the double itself (they hold no cents anyway).
qint64 AmountCents(double amount);
