#pragma once

#include <QString>

class ExportTable;
class QWidget;

// The Export command of a list page.
//
// A page's Export button calls RunListExport with
//   table       the rows the list shows, in its order (ExportDatasetTable over
//               the page's dataset, or any ExportTable),
//   fieldNames  the fields the page offers, as a comma text (FExportFieldNames),
//   captions    their captions at the same positions (FExportCaptions),
//   title       the list's name, the header line of the written documents,
//   lastChoice  the field names ticked at first, as a comma text; set to the
//               names chosen when the chooser closes with OK.
// It then runs the whole command:
//   1. the column chooser "Select Fields for Export"; Cancel ends the command;
//   2. the dialog "Export List Contents": a format, and "Export to file" or
//      "View only"; Cancel ends the command;
//   3. to a file: the file dialog "Save document", then the file is written
//      whole or not at all, and a message tells where, with Open Folder; view only: a temporary
//      file opened with the desktop's program for its type; the clipboard: HTML and tab-separated
//      text, then the message "Data was copied to clipboard!";
//   4. "Processing..." with a Cancel button while a long export runs.
// The chosen fields are written in the table's field order under their chosen
// captions. Every failure is told in a message box; nothing is thrown.
// Returns false when the user cancelled in the chooser, true otherwise.
bool RunListExport(QWidget* parent, const ExportTable& table, const QString& fieldNames,
                   const QString& captions, const QString& title, QString& lastChoice);

// Step 1 alone: the column chooser over the offered fields, with the names in
// chosenFieldNames ticked at first. Returns the modal result; on
// QDialog::Accepted the chosen fields and captions are set.
int ChooseListExportFields(QWidget* parent, const QString& fieldNames, const QString& captions,
                           QString& chosenFieldNames, QString& chosenCaptions);

// Steps 2 to 4 alone, with the chosen fields and captions as comma texts.
void ExportListContents(QWidget* parent, const ExportTable& table, const QString& chosenFieldNames,
                        const QString& chosenCaptions, const QString& title);
