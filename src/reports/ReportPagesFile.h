#pragma once

#include "reports/ReportExport.h"

// The built pages as they are, saved from the preview and opened in it again
// later without the data they were built from.
class ReportPagesFile : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Quorvane report pages"); }
    QString extension() const override { return QStringLiteral("qrp"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    // False, with a message naming the file, when it cannot be read.
    static bool read(const QString& fileName, BuiltReport& report, QString* error);
};
