#include "lists/ExportZipPackage.h"

#include "platform/Clock.h"
#include "platform/WriteError.h"

#include <QDateTime>
#include <QFile>

#include <utility>

namespace {

[[noreturn]] void failed() {
    throw EWriteError(QStringLiteral("The document cannot be packed."));
}

} // namespace

// The library writes only to a file, so the package is made in a scratch folder.
ExportZipPackage::ExportZipPackage() {
    if (!m_scratch.isValid())
        throw EWriteError(m_scratch.errorString());
    m_fileName = m_scratch.filePath(QStringLiteral("package.zip"));
    m_zip = zipOpen64(QFile::encodeName(m_fileName).constData(), APPEND_STATUS_CREATE);
    if (!m_zip)
        failed();
}

ExportZipPackage::~ExportZipPackage() {
    if (m_zip)
        zipClose(m_zip, nullptr);
}

void ExportZipPackage::add(const char* name, const QByteArray& data, Packing packing) {
    zip_fileinfo info{};
    const QDateTime now = Clock::now();
    info.tmz_date = {uInt(now.time().second()),    uInt(now.time().minute()),
                     uInt(now.time().hour()),      uInt(now.date().day()),
                     uInt(now.date().month() - 1), uInt(now.date().year())};
    const bool stored = packing == Packing::Stored;
    if (zipOpenNewFileInZip64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr,
                              stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION,
                              0) != ZIP_OK ||
        zipWriteInFileInZip(m_zip, data.constData(), unsigned(data.size())) != ZIP_OK ||
        zipCloseFileInZip(m_zip) != ZIP_OK)
        failed();
}

QByteArray ExportZipPackage::finish() {
    if (zipClose(std::exchange(m_zip, nullptr), nullptr) != ZIP_OK)
        failed();
    QFile made(m_fileName);
    if (!made.open(QIODevice::ReadOnly))
        throw EWriteError(made.errorString());
    return made.readAll();
}
