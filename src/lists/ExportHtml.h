#pragma once

#include "lists/ExportFormat.h"

// A web page in UTF-8: the title, a table with a row of captions, the footer.
class ExportHtml : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("HTML Documents"); }
    QString extension() const override { return QStringLiteral("html"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
