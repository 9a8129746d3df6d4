#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// Asks for the password of the database server's login at start, when the
// desktop's secret store holds none or the server refused the one it held.
class TServerPasswordDialog : public QDialog {
    Q_OBJECT

public:
    // `why`: what went wrong with the last try, or empty.
    TServerPasswordDialog(const QString& location, const QString& user, const QString& why,
                          QWidget* parent = nullptr);

    QString Password() const;
    // Whether to keep it in the desktop's secret store once the server took it.
    bool Remember() const;

    QLineEdit* PasswordEdit;
    QCheckBox* RememberBox;
};
