#pragma once

#include <QString>
#include <QStringList>

// The rows that carry tags, each with a table of links to the tags.
enum class TaggedRows { Timesheets, Expenses };

// The tags of the database, shared by everyone working in it. A name is one
// tag in any letter case: a name typed in another case finds the tag as it
// was first written. Each call throws EDatabaseError (or ERecordConflict)
// when the database refuses it.
namespace TagStore {

// Every tag's name, in alphabetical order.
QStringList All();
// The key of the tag of that name in any letter case; empty when there is none.
QString KeyOf(const QString& name);
// The tags of one row, in alphabetical order.
QStringList Of(TaggedRows rows, const QString& rowKey);
// The keys of the tags of these names, each made when there is none yet.
QStringList KeysMaking(const QStringList& names);
// Gives the row these tags and no others, making the tags that do not exist
// yet. Runs in the caller's transaction when there is one, so that a row and
// its tags are saved together.
void Set(TaggedRows rows, const QString& rowKey, const QStringList& names);

// A new name for a tag, seen on every row that carries it. Refused when the
// name is another tag's: Merge joins two tags.
void Rename(const QString& name, const QString& newName);
// The rows of the first tag get the second, and the first is deleted.
void Merge(const QString& name, const QString& into);
// Deletes the tag; the rows stay, without it.
void Delete(const QString& name);

} // namespace TagStore
