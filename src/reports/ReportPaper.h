#pragma once

#include "reports/PageSetup.h"

#include <QLocale>
#include <QPageSize>
#include <QString>

// Which of a report's two files to use: every report exists for Letter paper
// and for A4, the latter serving every paper other than Letter.
namespace ReportPaper {

// The default printer's paper decides. With no printer installed the locale
// does: Letter where US customary units are used, A4 elsewhere. A printer that
// gives no paper size throws ReportError.
PageSetup::Paper choose(bool hasPrinter, const QPageSize& printerPaper, const QLocale& locale);

// "_ltr" or "_a4", put between a report's base name and ".frf".
QString fileSuffix(PageSetup::Paper paper);

} // namespace ReportPaper
