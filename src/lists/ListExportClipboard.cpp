#include "lists/ListExportClipboard.h"

#include "lists/ExportDelimited.h"
#include "lists/ExportHtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CopyListToClipboard(const ExportSheet& sheet) {
    auto data = std::make_unique<QMimeData>();
    data->setHtml(QString::fromUtf8(ExportHtml().render(sheet)));
    data->setText(ExportDelimited::tabs().text(sheet));
    QGuiApplication::clipboard()->setMimeData(data.release());
}
