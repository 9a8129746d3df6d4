#pragma once

#include "lists/ExportFormat.h"

// An OpenDocument spreadsheet, as LibreOffice and others open it: dates as
// dates, moments as date and time, lengths of time as durations that go on
// counting past a day, money and numbers as numbers; the title above, the
// captions repeated on every printed page, the totals under the rows and the
// footer below.
class ExportOds : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("OpenDocument Spreadsheet"); }
    QString extension() const override { return QStringLiteral("ods"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
