#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

// The tips of the day: one tip at a time, Next moves on (and round), and a
// check box says whether the tips show when the program starts.
class TTipsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTipsDialog(QWidget* parent = nullptr);

    bool ShowAtStartup() const;
    void SetShowAtStartup(bool value);

private:
    void ShowTip(int index);

    QLabel* m_tip;
    QCheckBox* m_showAtStartup;
    int m_current = 0;
};
