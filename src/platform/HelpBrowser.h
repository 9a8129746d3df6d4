#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

// The manual shown by the program itself, for a desktop with no browser to open
// it: a page and the links between pages, and which file it is, so the person
// can open it elsewhere. One window, reused for every page.
class HelpBrowser : public QDialog {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows the page's file in the one window, opened and brought forward.
    static HelpBrowser* Show(const QString& file);

    void ShowFile(const QString& file);

    QTextBrowser* Page;
    QLabel* Where;
    QPushButton* BackButton;
    QPushButton* ForwardButton;
    QPushButton* CloseButton;

private:
    void followSource(const QUrl& source);
};
