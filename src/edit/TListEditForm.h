#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// Edits one of the drop-down list files as plain text, one value a line: the
// user picks the list, loads it (sorted), changes the text and saves it over
// the file, which the dialogs that offer the list read the next time they
// open. A file that cannot be written is reported and the text stays.
class TListEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TListEditForm(QWidget* parent = nullptr);

    // The list types in the order offered, with their files.
    static QList<std::pair<QString, QString>> ListTypes();

private:
    void createLayout();
    void btnLoadClick();
    void btnResetClick();
    void btnCancelClick();
    void btnSaveClick();
    void ShowList(const QStringList& lines);
    QStringList EditorLines() const;

    QComboBox* cbListType;
    QPushButton* btnLoad;
    QPlainTextEdit* ListEditor;
    QPushButton* btnSave;
    QPushButton* btnReset;
    QPushButton* btnCancel;
    QPushButton* btnTags;
    QStatusBar* StatusBar1;

    QStringList FList; // the list as loaded
    QString FFileName; // the file loaded last
};
