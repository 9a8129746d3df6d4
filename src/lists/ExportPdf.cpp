#include "lists/ExportPdf.h"

#include "lists/ExportHtml.h"
#include "lists/ExportPageColumns.h"
#include "lists/ExportSheet.h"
#include "platform/WriteError.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

QByteArray ExportPdf::render(const ExportSheet& sheet) const {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(ExportHtml().render(sheet)));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quorvane Time Tracker"));
        writer.setTitle(sheet.header());
        writer.setPageLayout(ExportPageColumns(sheet).pageLayout());
        document.print(&writer);
    }
    if (buffer.data().isEmpty())
        throw EWriteError(QStringLiteral("The PDF document cannot be made."));
    return buffer.data();
}
