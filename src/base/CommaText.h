#pragma once

#include <QString>
#include <QStringList>

// Lists written as one text: items separated by commas; an item holding a
// blank, a comma, a double quote or a line break (or an empty one) is enclosed
// in double quotes, each double quote inside it doubled.
QString ToCommaText(const QStringList& items);
// Blanks around an item outside quotes are dropped; an empty text is no item.
QStringList FromCommaText(const QString& text);
