#include "lists/ExportFile.h"

#include "platform/AtomicFile.h"
#include "platform/WriteError.h"

#include <QDir>

void ExportSaveFile(const QString& fileName, const QByteArray& data) {
    QString reason;
    if (!AtomicFile::Write(fileName, data, reason))
        throw EWriteError(QStringLiteral("%1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(fileName), reason));
}
