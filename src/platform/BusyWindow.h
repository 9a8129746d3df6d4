#pragma once

#include <QDialog>

class QLabel;

// A small window that says what the program is busy with. It is modal, so
// nothing else can be started meanwhile, and it cannot be closed by the user.
class BusyWindow : public QDialog {
    Q_OBJECT

public:
    explicit BusyWindow(const QString& text, QWidget* parent = nullptr);

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;
};

// Makes every BusyNotice show a BusyWindow over the active window.
void UseBusyWindows();
