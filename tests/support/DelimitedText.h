#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Splits CSV or tab-delimited text into rows of fields, honouring quotes, so
// tests can read an exported file back cell by cell.
QList<QStringList> ParseDelimited(const QString& text, QChar delimiter);
