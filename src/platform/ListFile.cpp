#include "platform/ListFile.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>

namespace ListFile {

QStringList Load(const QString& fileName) {
    QFile file(QDir::current().filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the line break ending the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

bool Save(const QString& fileName, const QStringList& values, QString& error) {
    QByteArray text;
    for (const QString& value : values)
        text += value.toUtf8() + '\n';
    return AtomicFile::Write(QDir::current().filePath(fileName), text, error);
}

} // namespace ListFile
