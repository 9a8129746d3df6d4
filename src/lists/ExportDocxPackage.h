#pragma once

#include <QByteArray>
#include <QString>

#include <minizip/zip.h>

// The zip file of a Word document, made with the zip library of the
// spreadsheet writer so the process holds only one. Throws EWriteError when
// a part cannot be packed.
class ExportDocxPackage {
public:
    explicit ExportDocxPackage(const QString& fileName);
    ~ExportDocxPackage();
    ExportDocxPackage(const ExportDocxPackage&) = delete;
    ExportDocxPackage& operator=(const ExportDocxPackage&) = delete;

    void add(const char* name, const QByteArray& data);
    void close();

private:
    zipFile m_zip;
};
