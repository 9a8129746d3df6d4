#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace AtomicFile {

bool Write(const QString& fileName, const QByteArray& data, QString& error) {
    QSaveFile file(fileName);
    // Unbuffered, so that no byte first meets the device inside commit(): Qt 6.4
    // then replaces the file with an empty one on a full disk and reports success.
    // The sync's own result is checked too, as commit() ignores it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(data) == data.size()) {
        if (::fsync(file.handle()) != 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (file.commit())
            return true;
    }
    error = file.errorString();
    return false;
}

void RemoveLeftovers(const QString& fileName) {
    const QFileInfo target(fileName);
    const QDir folder = target.absoluteDir();
    // QSaveFile's temporary name: the target's and six letters or digits.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    for (const QString& name :
         folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files)) {
        if (temporary.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}

} // namespace AtomicFile
