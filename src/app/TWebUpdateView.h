#pragma once

class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

// The widgets of the update window, made and laid out on it.
struct TWebUpdateView {
    explicit TWebUpdateView(QDialog* window);

    QLabel* const lbl_ProductName;
    QLabel* const lbl_YourVersion;
    QLabel* const lbl_WebVersion;
    QLabel* const lbl_Author;
    QLabel* const lbl_Email;
    QLabel* const lbl_File;
    QProgressBar* const ProgressBar;
    QPushButton* const btnUpdate;
    QPushButton* const btnCancel;
    QPushButton* const btnExit;
};
