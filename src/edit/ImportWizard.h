#pragma once

#include "edit/ImportChoice.h"

#include <QWizard>

class ImportDonePage;
class ImportFilePage;
class ImportMappingPage;
class ImportPreviewPage;

// Brings the time kept in another tracker in: the file and its format, the
// columns of a CSV of another layout, a preview of everything, then the import
// as one batch.
class ImportWizard : public QWizard {
    Q_OBJECT

    // Before the pages, which keep what is chosen in it.
    ImportChoice m_choice;

public:
    enum Page { FilePage, MappingPage, PreviewPage, DonePage };

    // fileName: the file chosen at first; empty to choose one.
    explicit ImportWizard(QWidget* parent = nullptr, const QString& fileName = QString());
    ~ImportWizard() override;

    ImportFilePage* const Files;
    ImportMappingPage* const Mapping;
    ImportPreviewPage* const Preview;
    ImportDonePage* const Done;
};
