#pragma once

#include <QDialog>

// Asked at start when the data folder holds no database file: make a new,
// empty database there, choose the database the person already has, or quit.
class TNoDatabaseDialog : public QDialog {
    Q_OBJECT

public:
    enum Choice { MakeNew, ChooseExisting, Quit };

    explicit TNoDatabaseDialog(const QString& dataFolder, QWidget* parent = nullptr);

    // Quit as well when the dialog was closed without a choice.
    Choice Chosen() const { return m_choice; }

private:
    Choice m_choice = Quit;
};
