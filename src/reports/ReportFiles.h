#pragma once

#include "reports/PageSetup.h"

#include <QString>

// reports/ in the program folder, the base name, "_ltr" or "_a4" for the paper,
// and ".frf".
QString ReportFileName(const QString& baseName, PageSetup::Paper paper);

// Turns a report's base name into its file for the default printer's paper.
// True when that file exists; otherwise the warning "Report file <file> not
// found." and false. An empty name is false at once, without a message.
bool FindReportFile(QString& name);
// The same for the paper given.
bool FindReportFile(QString& name, PageSetup::Paper paper);
