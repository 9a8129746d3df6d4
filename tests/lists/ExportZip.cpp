/*
 * Reads every entry of a zip file into memory with minizip, keyed by the entry's name as UTF-8. A
 * failure on any entry drops all the entries read so far, so the result is either complete or
 * empty.
 */
#include "ExportZip.h"

#include <QFile>

#include <minizip/unzip.h>

QMap<QString, QByteArray> readExportZip(const QString& fileName) {
    QMap<QString, QByteArray> entries;
    unzFile zip = unzOpen64(QFile::encodeName(fileName).constData());
    if (!zip)
        return entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK) {
            entries.clear();
            break;
        }
        QByteArray data(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        // Each entry is read in one call into a buffer of its stated uncompressed size, and a
        // shorter read counts as a failure.
        const int read = unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
        unzCloseCurrentFile(zip);
        if (read != data.size()) {
            entries.clear();
            break;
        }
        entries.insert(QString::fromUtf8(name), data);
    }
    unzClose(zip);
    return entries;
}
