#pragma once

#include <QString>
#include <QStringList>

// Tags as people type them: names separated by commas.
namespace TagNames {

// The longest name the tags' table holds.
constexpr qsizetype MaxLength = 50;

// The names, in the order given: one holding commas taken as several, each
// trimmed and cut to the longest a tag may be, empty ones skipped, and of
// names equal in any letter case only the first kept. Whatever is typed
// gives names the database takes.
QStringList Unique(const QStringList& names);
// The names in a text of names separated by commas, as Unique leaves them.
QStringList Split(const QString& text);
// The names as one text that Split reads back.
QString Join(const QStringList& names);
// Whether a name is in the list in any letter case.
bool Holds(const QStringList& names, const QString& name);

} // namespace TagNames
