#include "lists/ExportDocxPackage.h"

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

ExportDocxPackage::ExportDocxPackage(const QString& fileName)
    : m_zip(zipOpen64(QFile::encodeName(fileName).constData(), APPEND_STATUS_CREATE)) {
    if (!m_zip)
        failed();
}

ExportDocxPackage::~ExportDocxPackage() {
    if (m_zip)
        zipClose(m_zip, nullptr);
}

void ExportDocxPackage::add(const char* name, const QByteArray& data) {
    zip_fileinfo info{};
    const QDateTime now = Clock::now();
    info.tmz_date = {uInt(now.time().second()),    uInt(now.time().minute()),
                     uInt(now.time().hour()),      uInt(now.date().day()),
                     uInt(now.date().month() - 1), uInt(now.date().year())};
    if (zipOpenNewFileInZip64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
        zipWriteInFileInZip(m_zip, data.constData(), unsigned(data.size())) != ZIP_OK ||
        zipCloseFileInZip(m_zip) != ZIP_OK)
        failed();
}

void ExportDocxPackage::close() {
    if (zipClose(std::exchange(m_zip, nullptr), nullptr) != ZIP_OK)
        failed();
}
