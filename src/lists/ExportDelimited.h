#pragma once

#include "lists/ExportFormat.h"

#include <QChar>

// Values for a spreadsheet or a database: a line of captions, then a line per
// row, fields split by the delimiter (for CSV a semicolon where the decimal
// mark is a comma). Values are written as spreadsheets read them
// (ExportCellText::dataText), not as the list shows them. A field holding
// the delimiter, a quote or a line break is quoted with its quotes doubled. UTF-8 with a byte order
// mark, so spreadsheets read the accents.
class ExportDelimited : public ExportFormat {
public:
    static ExportDelimited csv();
    static ExportDelimited tabs();

    QString name() const override { return m_name; }
    QString extension() const override { return m_extension; }
    QByteArray render(const ExportSheet& sheet) const override;
    QString note() const override;

    // The text alone, as the clipboard takes it.
    QString text(const ExportSheet& sheet) const;

private:
    ExportDelimited(const QString& name, const QString& extension, QChar delimiter);
    QString field(const QString& value) const;

    QString m_name;
    QString m_extension;
    QChar m_delimiter;
};
