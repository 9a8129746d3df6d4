/*
 * An export that saves a built report as a PDF file with the pdf extension.
 */
#pragma once

#include "reports/ReportExport.h"

class PdfExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("PDF file"); }
    QString extension() const override { return QStringLiteral("pdf"); }
    bool write(const BuiltReport& report, const QString& fileName) override;
};
