#pragma once

#include "reports/ReportExport.h"

#include <QStringList>

// The pages drawn in characters, ten to the inch and six lines to the inch:
// texts where they lie, frames and lines with "-", "|" and "+", a form feed
// between pages. Empty lines and leading blanks are kept.
class TextLayoutExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Text file with layout"); }
    QString extension() const override { return QStringLiteral("txt"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    static QStringList pageLines(const BuiltReport& report, qsizetype page);
};
