/*
 * Turns a report's base name into the path of its file for a given paper, preferring the data
 * folder's copy, and warns the user when that file does not exist.
 */
#include "reports/ReportFiles.h"

#include "platform/MessageBox.h"
#include "platform/RunFolders.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportPaper.h"

#include <QFileInfo>

QString ReportFileName(const QString& baseName, PageSetup::Paper paper) {
    // For base name Clients on Letter paper this gives reports/Clients_ltr.frf. The shared
    // folder's path is returned even when no file is there.
    const QString name = QStringLiteral("reports/") + baseName + ReportPaper::fileSuffix(paper) +
                         QStringLiteral(".frf");
    const QString own = DataFolder() + name;
    return QFileInfo(own).isFile() ? own : SharedFolder() + name;
}

bool FindReportFile(QString& name) {
    return FindReportFile(name, PrinterPaperSize());
}

bool FindReportFile(QString& name, PageSetup::Paper paper) {
    if (name.isEmpty())
        return false;
    // name is overwritten before the check, so after a false return it holds the full path that
    // was missing.
    name = ReportFileName(name, paper);
    if (QFileInfo(name).isFile())
        return true;
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QStringLiteral("Report file ") + name + QStringLiteral(" not found."), OkButton);
    return false;
}
