#include "support/PreviewCapture.h"

#include "reports/ReportPreview.h"
#include "support/ModalQueue.h"
#include "support/ReportTexts.h"

void CaptureNextPreview(ModalQueue& modals, QStringList& texts) {
    modals.add([&texts](QDialog& d) {
        texts << ReportTexts(static_cast<ReportPreview&>(d).pages());
        d.reject();
    });
}
