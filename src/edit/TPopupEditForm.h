#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// A large editor for one long text. The caller fills Notes, shows the dialog
// modally and reads Notes only after OK.
class TPopupEditForm : public QDialog {
    Q_OBJECT

public:
    // Caption "Edit Note".
    explicit TPopupEditForm(QWidget* parent = nullptr);
    // Caption "Edit " followed by the title.
    explicit TPopupEditForm(const QString& Title, QWidget* parent = nullptr);

    QPlainTextEdit* Notes;

private:
    void FormCreate();

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QStatusBar* StatusBar1;
};
