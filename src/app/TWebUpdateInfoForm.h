#pragma once

#include <QDialog>

class QCheckBox;

// The update page shown before a download: OK goes on, Cancel ends the update.
class TWebUpdateInfoForm : public QDialog {
    Q_OBJECT

public:
    TWebUpdateInfoForm(const QByteArray& page, bool checkInFuture, QWidget* parent = nullptr);

    bool CheckInFuture() const;

private:
    QCheckBox* m_checkInFuture;
};
