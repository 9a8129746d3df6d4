#pragma once

#include "lists/ExportFormat.h"

// A list's rows for scripts: an array with an object per row, keyed by the
// fields' names; days, times and lengths in ISO 8601, money and numbers as
// numbers, flags as true or false, nothing as null.
class JsonListExport : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("JSON"); }
    QString extension() const override { return QStringLiteral("json"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
