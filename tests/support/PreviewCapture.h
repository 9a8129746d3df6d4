#pragma once

#include <QStringList>

class ModalQueue;
class QAction;

// Answers the next report preview: its texts (ReportTexts) are added to
// `texts`, then it closes.
void CaptureNextPreview(ModalQueue& modals, QStringList& texts);

// Every non-blank text of the report the action previews, in print order.
QStringList PrintedBy(QAction* action);

// The `count` texts that follow the first `text` in `texts`.
QStringList TextsAfter(const QStringList& texts, const QString& text, int count);
