#pragma once

#include "reports/ReportExport.h"

// One HTML file per page, linked to the first, previous, next and last pages:
// the first page takes the chosen name, page n the name with "_n" added.
class HtmlPagesExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("HTML file with page navigation"); }
    QString extension() const override { return QStringLiteral("html"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    static QString pageFileName(const QString& fileName, qsizetype page);
};
