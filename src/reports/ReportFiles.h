#pragma once

#include "reports/PageSetup.h"

#include <QString>

// reports/ in the data folder when the person keeps their own copy there, else
// in the folder of the files that come with the program; the base name, "_ltr"
// or "_a4" for the paper, and ".frf". A program folder is both.
QString ReportFileName(const QString& baseName, PageSetup::Paper paper);

// Turns a report's base name into its file for the default printer's paper.
// True when that file exists; otherwise the warning "Report file <file> not
// found." and false. An empty name is false at once, without a message.
bool FindReportFile(QString& name);
// The same for the paper given.
bool FindReportFile(QString& name, PageSetup::Paper paper);
