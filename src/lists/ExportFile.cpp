#include "lists/ExportFile.h"

#include "platform/WriteError.h"

#include <QDir>
#include <QSaveFile>

void ExportSaveFile(const QString& fileName, const QByteArray& data) {
    QSaveFile file(fileName);
    // Unbuffered, so a full disk fails the write itself and not, unnoticed, the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(data) != data.size() || !file.commit())
        throw EWriteError(QStringLiteral("%1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}
