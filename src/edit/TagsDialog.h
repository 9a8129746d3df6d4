#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

// The tags shared by everyone on the database: one is renamed (on every row
// that has it), merged into another, or deleted (the rows stay without it).
class TagsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TagsDialog(QWidget* parent = nullptr);

private:
    void createLayout();
    void ReadTags(const QString& current = QString());
    QString ChosenTag() const;
    void RenameClick();
    void MergeClick();
    void DeleteClick();
    // Runs a change of the tags and shows the list after it; a refusal is said.
    void Change(const std::function<void()>& change, const QString& current);
    void ShowButtons();

    QListWidget* TagList;
    QLineEdit* NewName;
    QPushButton* btnRename;
    QPushButton* btnMerge;
    QPushButton* btnDelete;
    QPushButton* btnClose;
    QStatusBar* StatusBar1;
};
