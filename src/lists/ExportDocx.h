#pragma once

#include "lists/ExportFormat.h"

// A Word document: the title, a table whose row of captions repeats on every
// page, numbers on the right, line breaks kept, the footer. The page and the
// columns are laid out as ExportPageColumns decides.
class ExportDocx : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("Word Documents"); }
    QString extension() const override { return QStringLiteral("docx"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
