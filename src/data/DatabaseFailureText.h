#pragma once

#include <QString>

// What the person reads when the database file cannot be opened or read: a
// sentence in words first, the engine's own text after it as the detail.
QString DatabaseFailureText(const QString& file, const QString& engineText);

// An error of a statement for people: when the way to the database failed
// (the server away, the connection lost), that in words with the engine's
// text as the detail; any other error as the engine gave it.
QString DatabaseErrorText(const QString& engineText);
