#pragma once

#include <QString>

#include <initializer_list>

// Reading a statement's text as the engine does: names, quoted texts and names,
// and comments.
namespace SqlText {

bool startsName(QChar c);
bool inName(QChar c);

// Where the part of `sql` opened at `i` by a quote or a comment ends (just past
// it), or -1 when no such part opens there. An unclosed part runs to the end.
qsizetype skipQuotedOrComment(const QString& sql, qsizetype i);

// Whether an upper-case word is one of `words`.
bool isOneOf(const QString& word, std::initializer_list<const char*> words);

} // namespace SqlText
