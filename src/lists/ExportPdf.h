#pragma once

#include "lists/ExportFormat.h"

// The list's table as printed pages: the web page's table set on paper that
// is turned sideways for a wide list, its captions repeated on every page.
class ExportPdf : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("PDF Documents"); }
    QString extension() const override { return QStringLiteral("pdf"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
