#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <minizip/zip.h>

// The zip file of a Word document or an OpenDocument spreadsheet, made with
// the zip library of the spreadsheet writer so the process holds only one.
// Throws EWriteError when a part cannot be packed.
class ExportZipPackage {
public:
    ExportZipPackage();
    ~ExportZipPackage();
    ExportZipPackage(const ExportZipPackage&) = delete;
    ExportZipPackage& operator=(const ExportZipPackage&) = delete;

    // Stored parts are left uncompressed: an OpenDocument's first part, its
    // type, must be readable at a fixed place in the file.
    enum class Packing { Compressed, Stored };
    void add(const char* name, const QByteArray& data, Packing packing = Packing::Compressed);
    // The whole file; no part may be added after.
    QByteArray finish();

private:
    QTemporaryDir m_scratch;
    QString m_fileName;
    zipFile m_zip = nullptr;
};
