#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Every entry of a zip file by name; empty when the file is no zip.
QMap<QString, QByteArray> readExportZip(const QString& fileName);
