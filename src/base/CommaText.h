#pragma once

#include <QString>
#include <QStringList>

// Lines held as one comma-separated text: a line that is empty or holds a
// comma, a blank or a double quote is put in double quotes, with its quotes
// doubled. Reading also takes blanks outside quotes as separators.
QString ToCommaText(const QStringList& lines);
QStringList FromCommaText(const QString& text);
