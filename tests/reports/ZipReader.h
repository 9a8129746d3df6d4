#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reads every entry of a zip file (stored or deflated), enough to look inside
// the spreadsheets the report writes. Empty when the file is not a valid zip.
QMap<QString, QByteArray> readZip(const QString& fileName);
