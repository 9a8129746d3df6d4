#pragma once

#include "reports/ReportExport.h"

// The report's text as a table of values, one line per row of the page.
class CsvExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("CSV file"); }
    QString extension() const override { return QStringLiteral("csv"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    QString delimiter() const { return m_delimiter; }
    void setDelimiter(const QString& delimiter) { m_delimiter = delimiter; }

private:
    QString field(const QString& text) const;

    QString m_delimiter = QStringLiteral(";");
};
