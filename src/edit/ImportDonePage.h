#pragma once

#include <QWizardPage>

class QLabel;
class QPushButton;
struct ImportChoice;

// What was written, and the way to the imports, where a batch can be taken back.
class ImportDonePage : public QWizardPage {
    Q_OBJECT

public:
    explicit ImportDonePage(const ImportChoice& choice);

    void initializePage() override;

    QLabel* WrittenLabel;
    QPushButton* ImportsButton;

private:
    const ImportChoice& m_choice;
};
