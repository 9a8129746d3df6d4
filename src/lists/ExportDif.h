#pragma once

#include "lists/ExportFormat.h"

// The Data Interchange Format of spreadsheets: a tuple of captions, then one
// tuple per row; numbers and flags as values, everything else as strings (a
// line break in a value becomes a blank, as the format keeps to lines).
// Spreadsheets read it in the Windows-1252 code page, so it is written in that:
// a character the code page lacks becomes "?".
class ExportDif : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("Data Interchange Format"); }
    QString extension() const override { return QStringLiteral("dif"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
