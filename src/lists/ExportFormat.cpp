#include "lists/ExportFormat.h"

#include "lists/ExportDelimited.h"
#include "lists/ExportDif.h"
#include "lists/ExportDocx.h"
#include "lists/ExportHtml.h"
#include "lists/ExportOds.h"
#include "lists/ExportPdf.h"
#include "lists/ExportPlainText.h"
#include "lists/ExportRtf.h"
#include "lists/ExportXlsx.h"

QString ExportFormat::fileFilter() const {
    return QStringLiteral("%1 (*.%2)").arg(name(), extension());
}

std::vector<std::unique_ptr<ExportFormat>> ExportFileFormats() {
    std::vector<std::unique_ptr<ExportFormat>> formats;
    formats.push_back(std::make_unique<ExportHtml>());
    formats.push_back(std::make_unique<ExportXlsx>());
    formats.push_back(std::make_unique<ExportOds>());
    formats.push_back(std::make_unique<ExportDocx>());
    formats.push_back(std::make_unique<ExportPdf>());
    formats.push_back(std::make_unique<ExportPlainText>());
    formats.push_back(std::make_unique<ExportDelimited>(ExportDelimited::csv()));
    formats.push_back(std::make_unique<ExportDelimited>(ExportDelimited::tabs()));
    formats.push_back(std::make_unique<ExportRtf>());
    formats.push_back(std::make_unique<ExportDif>());
    return formats;
}
