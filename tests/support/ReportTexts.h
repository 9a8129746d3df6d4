#pragma once

#include <QString>
#include <QStringList>

struct BuiltReport;

// Every text of a built report's pages that is not blank, trimmed, in print order.
QStringList ReportTexts(const BuiltReport& report);

// Copies a report's two files (_ltr and _a4) from the source tree into the
// program folder's reports/; with a paper ("ltr" or "a4"), that paper's file
// stands for both. False when a file cannot be copied.
bool InstallReportFiles(const QString& baseName, const QString& paper = QString());
