#pragma once

#include <QString>
#include <QStringList>

// The program's numbered texts. An unknown number gives the empty text.
QString LoadStr(int id);

// The text with each "%s" replaced, in order, by the given values.
QString FormatStr(int id, const QStringList& values);
QString FormatText(const QString& pattern, const QStringList& values);
