#pragma once

#include <QStringList>

// Captions of the fields a list offers for export, told apart: where two
// fields of different tables share a caption ("Notes" of the timesheet, the
// project and the client), each is named with its table ("Project Notes"), in
// the field chooser and in the file's header alike. The table comes from the
// field name's prefix (PR_NOTES).
QStringList DistinctExportCaptions(const QStringList& fieldNames, const QStringList& captions);
