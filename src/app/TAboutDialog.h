#pragma once

#include <QDialog>

// The about box: the program's name, version, purpose and licence.
class TAboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit TAboutDialog(QWidget* parent = nullptr);

    static QString VersionLine(); // "Version No. " and the program's version
};
