#pragma once

#include <QDialog>

// The program's own licence and the libraries it links, with theirs, as the
// files that travel with the source (built into the program).
class TLicenceDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLicenceDialog(QWidget* parent = nullptr);

    static QString LicenceText();   // the MIT licence, as in LICENSE
    static QString LibrariesText(); // THIRD-PARTY.md, as Markdown
};
