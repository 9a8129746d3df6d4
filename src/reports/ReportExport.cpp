/*
 * Shared parts of the export formats: a file dialog filter, an atomic save that turns a failed
 * write into a message, and one instance of each format.
 */
#include "reports/ReportExport.h"

#include "platform/AtomicFile.h"

#include "reports/CsvExport.h"
#include "reports/HtmlExport.h"
#include "reports/HtmlPagesExport.h"
#include "reports/HtmlTableExport.h"
#include "reports/PdfExport.h"
#include "reports/PlainTextExport.h"
#include "reports/ReportPagesFile.h"
#include "reports/RtfExport.h"
#include "reports/TextLayoutExport.h"
#include "reports/XlsxExport.h"

QString ReportExport::fileFilter() const {
    // For example, title "PDF file" with extension "pdf" gives "PDF file (*.pdf)".
    return QStringLiteral("%1 (*.%2)").arg(title(), extension());
}

// On failure the message names the file and AtomicFile's reason, and false is returned, so a
// format's write can return this result directly.
bool ReportExport::saveFile(const QString& fileName, const QByteArray& data) {
    QString error;
    if (!AtomicFile::Write(fileName, data, error))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(fileName, error));
    return true;
}

// Keeps the message for errorString(); a later failure replaces it, and a success does not clear
// it.
bool ReportExport::fail(const QString& message) {
    m_error = message;
    return false;
}

std::vector<std::unique_ptr<ReportExport>> allReportExports() {
    std::vector<std::unique_ptr<ReportExport>> formats;
    formats.push_back(std::make_unique<PdfExport>());
    formats.push_back(std::make_unique<ReportPagesFile>());
    formats.push_back(std::make_unique<HtmlExport>());
    formats.push_back(std::make_unique<HtmlPagesExport>());
    formats.push_back(std::make_unique<RtfExport>());
    formats.push_back(std::make_unique<TextLayoutExport>());
    formats.push_back(std::make_unique<PlainTextExport>());
    formats.push_back(std::make_unique<CsvExport>());
    formats.push_back(std::make_unique<HtmlTableExport>());
    formats.push_back(std::make_unique<XlsxExport>());
    return formats;
}
