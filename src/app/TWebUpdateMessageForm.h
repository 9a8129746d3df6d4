#pragma once

#include <QDialog>

class QLabel;

// The small "please wait" window shown while the update page is read.
class TWebUpdateMessageForm : public QDialog {
    Q_OBJECT

public:
    explicit TWebUpdateMessageForm(QWidget* parent = nullptr);

    // Shows the text at once, without waiting for the event loop.
    void ShowMessage(const QString& text);

    QLabel* const panel_message;
};
