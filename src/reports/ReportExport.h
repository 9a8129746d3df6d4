#pragma once

#include "reports/BuiltReport.h"

#include <QString>

#include <memory>
#include <vector>

// One format a built report can be saved in.
class ReportExport {
public:
    virtual ~ReportExport() = default;

    virtual QString title() const = 0;     // as offered to the user
    virtual QString extension() const = 0; // without the dot
    // False, with errorString() set, when the file could not be written.
    virtual bool write(const BuiltReport& report, const QString& fileName) = 0;

    QString fileFilter() const;
    QString errorString() const { return m_error; }

protected:
    // Writes the whole file or, on failure, leaves any old one as it was.
    bool saveFile(const QString& fileName, const QByteArray& data);
    bool fail(const QString& message);

private:
    QString m_error;
};

// Every export format, in the order the preview offers them: PDF first, the
// one a report is most often sent in.
std::vector<std::unique_ptr<ReportExport>> allReportExports();
