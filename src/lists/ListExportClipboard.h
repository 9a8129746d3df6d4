#pragma once

class ExportSheet;

// Puts the list on the clipboard as an HTML table and as tab-separated text,
// so a paste into a spreadsheet gives cells and into a document a table.
void CopyListToClipboard(const ExportSheet& sheet);
