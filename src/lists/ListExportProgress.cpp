#include "lists/ListExportProgress.h"

#include "lists/ExportCancelled.h"

#include <QProgressDialog>

namespace {

constexpr int StepsBetweenUpdates = 64;
constexpr int ShowAfterMSecs = 400;

} // namespace

ListExportProgress::ListExportProgress(QWidget* parent, int steps)
    : m_dialog(std::make_unique<QProgressDialog>(
          QStringLiteral("Processing..."), QStringLiteral("&Cancel"), 0, qMax(steps, 1), parent)) {
    m_dialog->setObjectName(QStringLiteral("ExportProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Export List Contents"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(ShowAfterMSecs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ListExportProgress::~ListExportProgress() = default;

void ListExportProgress::step() {
    ++m_done;
    if (m_done % StepsBetweenUpdates != 0)
        return;
    // A window-modal progress window takes the user's events as its value changes.
    m_dialog->setValue(qMin(m_done, m_dialog->maximum()));
    if (m_dialog->wasCanceled())
        throw ExportCancelled();
}
