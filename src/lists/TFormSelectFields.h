#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QListWidget;
class QPushButton;
class QStatusBar;

// Asks which of a list's fields an export holds. Made with the offered field
// names and their captions as comma texts (same number of items) and the names
// ticked at first (the list's last choice); after OK the caller reads the
// ticked ones, in the offered order, from FSelectedFieldNames and FSelectedCaptions.
class TFormSelectFields : public QDialog {
    Q_OBJECT

public:
    TFormSelectFields(const QString& FieldNames, const QString& Captions,
                      const QString& TickedFieldNames = QString(), QWidget* parent = nullptr);

    QString FSelectedFieldNames;
    QString FSelectedCaptions;

protected:
    // Only the buttons close the dialog: Esc does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CollectSelection();
    void ExportActionExecute();
    void ClearActionExecute();
    void JvCheckBox1Click();
    void SetAllTicked(bool ticked);

    QString FAllFieldNames;
    QString FAllCaptions;

    QAction* ExportAction;
    QAction* ClearAction;
    QListWidget* SelectFieldsCheckBox;
    QCheckBox* JvCheckBox1;
    QPushButton* SelectButton;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QStatusBar* JvStatusBar1;
};
