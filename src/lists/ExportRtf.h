#pragma once

#include "lists/ExportFormat.h"

// A word-processor document: the title, a table with a repeated row of
// captions, numbers on the right, the footer. Any character is kept. The page
// and the columns are laid out as ExportPageColumns decides.
class ExportRtf : public ExportFormat {
public:
    QString name() const override { return QStringLiteral("Rich Text Format"); }
    QString extension() const override { return QStringLiteral("rtf"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
