#include "support/ReportTexts.h"

#include "platform/ProgramFolder.h"
#include "reports/BuiltReport.h"

#include <QDir>
#include <QFile>

QStringList ReportTexts(const BuiltReport& report) {
    QStringList texts;
    for (const BuiltPage& page : report.pages) {
        for (const PageItem& item : page.items) {
            if (!item.text.trimmed().isEmpty())
                texts << item.text.trimmed();
        }
    }
    return texts;
}

bool InstallReportFiles(const QString& baseName, const QString& paper) {
    const QString folder = ProgramFolder() + QStringLiteral("reports/");
    if (!QDir().mkpath(folder))
        return false;
    for (const char* as : {"ltr", "a4"}) {
        const QString from = QStringLiteral(QUORVANE_REPORTS_DIR "/%1_%2.frf")
                                 .arg(baseName, paper.isEmpty() ? QLatin1String(as) : paper);
        if (!QFile::copy(from,
                         folder + QStringLiteral("%1_%2.frf").arg(baseName, QLatin1String(as))))
            return false;
    }
    return true;
}
