#pragma once

#include "lists/ExportDatasetTable.h"

#include <QString>

// What a list page's Export offers, for a caller that chooses without the
// dialogs: the rows the list shows in its order, the fields with their
// captions as comma texts, the fields chosen last and the list's title.
struct ListExportSource {
    ExportDatasetTable table;
    QString fieldNames;
    QString captions;
    QString lastChoice;
    QString title;
};
