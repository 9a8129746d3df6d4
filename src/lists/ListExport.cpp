#include "lists/ListExport.h"

#include "base/CommaText.h"
#include "lists/ExportCancelled.h"
#include "lists/ExportFile.h"
#include "lists/ExportFormat.h"
#include "lists/ExportSheet.h"
#include "lists/ListExportClipboard.h"
#include "lists/ListExportDialog.h"
#include "lists/ListExportProgress.h"
#include "lists/TFormSelectFields.h"
#include "platform/Clock.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/WaitCursor.h"
#include "platform/WriteError.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString& lastFolder() {
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

// The list's title as a file name: no folder separators, never empty.
QString baseName(const QString& title) {
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name.isEmpty() ? QStringLiteral("List") : name;
}

QString chooseFileName(QWidget* parent, const ExportFormat& format, const QString& title) {
    const QString start =
        QDir(lastFolder()).filePath(baseName(title) + QLatin1Char('.') + format.extension());
    QString fileName = ChooseFile(FileChoice::Save, parent, QStringLiteral("Save document"), start,
                                  format.fileFilter());
    if (fileName.isEmpty())
        return fileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + format.extension();
    lastFolder() = QFileInfo(fileName).absolutePath();
    return fileName;
}

// A new file of its own in the temporary folder, left there for the viewer.
QString viewFileName(const ExportFormat& format, const QString& title) {
    const QString folder = QDir::temp().filePath(QStringLiteral("quorvane-export"));
    if (!QDir().mkpath(folder))
        throw EWriteError(
            QStringLiteral("%1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
    QTemporaryFile file(
        QDir(folder).filePath(baseName(title) + QStringLiteral("-XXXXXX.") + format.extension()));
    file.setAutoRemove(false);
    if (!file.open())
        throw EWriteError(QStringLiteral("%1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(folder), file.errorString()));
    return file.fileName();
}

void showFailure(const QString& reason) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                QStringLiteral("The list was not exported.\n") + reason, OkButton);
}

// Opens the file, or the folder, with the desktop's program; says so when none is set up.
void openOnDesktop(const QString& path) {
    if (!OpenWithDesktop(path))
        ShowMessage(
            MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
            QObject::tr("No program is set up to open %1.").arg(QDir::toNativeSeparators(path)),
            OkButton);
}

// Says where the file went, with the way to its folder.
void tellWhereItWent(const QString& fileName) {
    const QFileInfo file(fileName);
    if (ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                    QObject::tr("The list was exported to %1\nin the folder %2")
                        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
                    OkButton | OpenFolderButton) == OpenFolderButton)
        openOnDesktop(file.absolutePath());
}

void exportToFile(QWidget* parent, const ExportFormat& format, ExportSheet& sheet,
                  const QString& title, bool viewOnly) {
    const QString fileName =
        viewOnly ? viewFileName(format, title) : chooseFileName(parent, format, title);
    if (fileName.isEmpty())
        return;
    {
        WaitCursor wait;
        ListExportProgress progress(parent, sheet.rowCount());
        sheet.setRowDone([&progress] { progress.step(); });
        ExportSaveFile(fileName, format.render(sheet));
    }
    if (viewOnly)
        openOnDesktop(fileName);
    else
        tellWhereItWent(fileName);
}

void exportToClipboard(QWidget* parent, ExportSheet& sheet) {
    {
        WaitCursor wait;
        ListExportProgress progress(parent, 2 * sheet.rowCount()); // the HTML and the text
        sheet.setRowDone([&progress] { progress.step(); });
        CopyListToClipboard(sheet);
    }
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                QStringLiteral("Data was copied to clipboard!"), OkButton);
}

} // namespace

bool RunListExport(QWidget* parent, const ExportTable& table, const QString& fieldNames,
                   const QString& captions, const QString& title, QString& lastChoice) {
    QString chosenCaptions;
    if (ChooseListExportFields(parent, fieldNames, captions, lastChoice, chosenCaptions) !=
        QDialog::Accepted)
        return false;
    ExportListContents(parent, table, lastChoice, chosenCaptions, title);
    return true;
}

int ChooseListExportFields(QWidget* parent, const QString& fieldNames, const QString& captions,
                           QString& chosenFieldNames, QString& chosenCaptions) {
    TFormSelectFields chooser(fieldNames, captions, chosenFieldNames, parent);
    const int result = ExecModal(chooser);
    if (result == QDialog::Accepted) {
        chosenFieldNames = chooser.FSelectedFieldNames;
        chosenCaptions = chooser.FSelectedCaptions;
    }
    return result;
}

void ExportListContents(QWidget* parent, const ExportTable& table, const QString& chosenFieldNames,
                        const QString& chosenCaptions, const QString& title) {
    const std::vector<std::unique_ptr<ExportFormat>> formats = ExportFileFormats();
    QStringList names;
    int spreadsheet = 0; // offered first
    for (const auto& format : formats) {
        if (format->extension() == QLatin1String("xlsx"))
            spreadsheet = int(names.size());
        names << format->name();
    }
    const int clipboard = int(names.size());
    names << QStringLiteral("Clipboard");

    ListExportDialog dialog(names, spreadsheet, clipboard, parent);
    for (int i = 0; i < int(formats.size()); ++i)
        dialog.setFormatNote(i, formats[i]->note());
    if (ExecModal(dialog) != QDialog::Accepted || dialog.format() < 0)
        return;

    ExportSheet sheet(table, FromCommaText(chosenFieldNames), FromCommaText(chosenCaptions), title,
                      Clock::nowDateTime());
    try {
        if (dialog.format() == clipboard)
            exportToClipboard(parent, sheet);
        else
            exportToFile(parent, *formats.at(size_t(dialog.format())), sheet, title,
                         dialog.viewOnly());
    } catch (const ExportCancelled&) {
        // The user stopped it; nothing was written.
    } catch (const EWriteError& error) {
        showFailure(error.message());
    }
}
