#pragma once

#include "reports/ReportExport.h"

#include <QStringList>

// The pages drawn in characters, ten to the inch: each row of text on a line
// of its own, frames and lines drawn with "-", "|" and "+" on lines between
// them, larger gaps kept as empty lines (six to the inch), leading blanks kept
// and a form feed between pages.
class TextLayoutExport : public ReportExport {
public:
    QString title() const override { return QStringLiteral("Text file with layout"); }
    QString extension() const override { return QStringLiteral("txt"); }
    bool write(const BuiltReport& report, const QString& fileName) override;

    static QStringList pageLines(const BuiltReport& report, qsizetype page);
};
