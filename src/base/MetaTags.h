#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The values of an update page: each on a line of its own holding
//   META NAME="tag" CONTENT="value"
// (in any letter case). A line without both quoted parts is passed over, the
// first line of a tag counts, control characters are dropped and a value is
// cut at 2,000 characters, so a hostile page cannot grow labels or messages.
QHash<QString, QString> ReadMetaTags(const QByteArray& page);
