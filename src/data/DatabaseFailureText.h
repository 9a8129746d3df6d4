#pragma once

#include <QString>

// What the person reads when the database file cannot be opened or read: a
// sentence in words first, the engine's own text after it as the detail.
QString DatabaseFailureText(const QString& file, const QString& engineText);
