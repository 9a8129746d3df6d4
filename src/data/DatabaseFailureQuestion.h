#pragma once

#include <QString>

// Tells that `failed` (a sentence: what did not happen) and why: in words when
// the way to the database failed, with the engine's text as the detail. When
// the connection was lost it offers to connect again; `afterwards` says what
// the person does or sees then. True when the connection is open again.
bool AnswerDatabaseFailure(const QString& failed, const QString& engineText,
                           const QString& afterwards);
