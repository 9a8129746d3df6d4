#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file or, on any failure, leaves the old one as it was.
// Throws EWriteError with the reason.
void ExportSaveFile(const QString& fileName, const QByteArray& data);
