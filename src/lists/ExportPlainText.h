#pragma once

#include "lists/ExportFormat.h"

// A text to read or print as it is: the title, the captions over columns of
// even width, a line per row, the footer. A column is at most MaxWidth
// characters wide; a longer text ends in "...". A line break in a value becomes
// a blank, so each row keeps to one line.
class ExportPlainText : public ExportFormat {
public:
    static constexpr int MaxWidth = 40;

    QString name() const override { return QStringLiteral("Text Files"); }
    QString extension() const override { return QStringLiteral("txt"); }
    QByteArray render(const ExportSheet& sheet) const override;
};
