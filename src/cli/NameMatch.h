#pragma once

#include <QList>
#include <QStringList>

// What a typed name stands for among the names there are: the names equal to
// it, else the names equal to it in another letter case. When none is,
// nearby names help the person type it again.
namespace NameMatch {

// The positions of the names the text matches, exact matches first and
// alone when there are any; empty when nothing matches.
QList<int> Find(const QString& typed, const QStringList& names);

// Up to `limit` names, sorted and each once, that hold the typed text in any
// letter case or are a few typing slips away from it.
QStringList Near(const QString& typed, const QStringList& names, int limit = 5);

// "no <what> is named "<typed>"", and the near names when there are some.
QString NothingNamed(const QString& what, const QString& typed, const QStringList& names);

} // namespace NameMatch
