#pragma once

#include <QWizardPage>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ImportChoice;

// The file to import, its format and its encoding, each as found in the file
// and changeable, and the client of its rows that name none.
class ImportFilePage : public QWizardPage {
    Q_OBJECT

public:
    ImportFilePage(ImportChoice& choice, int mappingPage, int previewPage);

    bool isComplete() const override;
    int nextId() const override;
    void SetFileName(const QString& fileName);

    QLineEdit* FileEdit;
    QPushButton* BrowseButton;
    QComboBox* FormatCombo;
    QComboBox* EncodingCombo;
    QLineEdit* ClientEdit; // the client of rows the file names none
    QLabel* FoundLabel;    // what the file was found to be

private:
    void BrowseClick();
    // Looks at the file anew: its format and encoding as found.
    void FileChosen();
    void EncodingChosen();
    void FormatChosen();
    void Probe();

    ImportChoice& m_choice;
    int m_mappingPage;
    int m_previewPage;
};
