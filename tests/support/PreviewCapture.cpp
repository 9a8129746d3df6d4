#include "support/PreviewCapture.h"

#include "reports/ReportPreview.h"
#include "support/ModalQueue.h"
#include "support/ReportTexts.h"

#include <QAction>

void CaptureNextPreview(ModalQueue& modals, QStringList& texts) {
    modals.add([&texts](QDialog& d) {
        texts << ReportTexts(static_cast<ReportPreview&>(d).pages());
        d.reject();
    });
}

QStringList PrintedBy(QAction* action) {
    QStringList texts;
    ModalQueue modals;
    CaptureNextPreview(modals, texts);
    action->trigger();
    return texts;
}

QStringList TextsAfter(const QStringList& texts, const QString& text, int count) {
    return texts.mid(texts.indexOf(text) + 1, count);
}
