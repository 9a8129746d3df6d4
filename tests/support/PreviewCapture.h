#pragma once

#include <QStringList>

class ModalQueue;

// Answers the next report preview: its texts (ReportTexts) are added to
// `texts`, then it closes.
void CaptureNextPreview(ModalQueue& modals, QStringList& texts);
