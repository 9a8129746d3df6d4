#pragma once

#include <memory>

class QProgressDialog;
class QWidget;

// The "Processing..." window of an export that takes a while, with a Cancel
// button. It shows itself only when the export lasts; step() throws
// ExportCancelled once the user pressed Cancel.
class ListExportProgress {
public:
    ListExportProgress(QWidget* parent, int steps);
    ~ListExportProgress();
    ListExportProgress(const ListExportProgress&) = delete;
    ListExportProgress& operator=(const ListExportProgress&) = delete;

    void step();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 0;
};
