#include "platform/HelpBrowser.h"

#include "platform/HelpPages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpBrowser::HelpBrowser(QWidget* parent)
    : QDialog(parent), Page(new QTextBrowser), Where(new QLabel),
      BackButton(new QPushButton(tr("&Back"))), ForwardButton(new QPushButton(tr("&Forward"))),
      CloseButton(new QPushButton(tr("&Close"))) {
    setObjectName(QStringLiteral("HelpBrowser"));
    SetHelpPage(this, HelpPage::Contents);
    setWindowTitle(tr("Quorvane Manual"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(760, 640);
    Page->setObjectName(QStringLiteral("Page"));
    Page->setAccessibleName(tr("Manual page"));
    // Pages of the manual open here; a web address goes to the desktop.
    Page->setOpenExternalLinks(true);
    Where->setObjectName(QStringLiteral("Where"));
    Where->setWordWrap(true);
    Where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Where->setAccessibleDescription(tr("Manual file"));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(BackButton, QDialogButtonBox::ActionRole);
    buttons->addButton(ForwardButton, QDialogButtonBox::ActionRole);
    buttons->addButton(CloseButton, QDialogButtonBox::RejectRole);
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(BackButton, &QPushButton::clicked, Page, &QTextBrowser::backward);
    connect(ForwardButton, &QPushButton::clicked, Page, &QTextBrowser::forward);
    connect(Page, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, ForwardButton, &QPushButton::setEnabled);
    connect(Page, &QTextBrowser::sourceChanged, this, &HelpBrowser::followSource);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Page, 1);
    layout->addWidget(Where);
    layout->addWidget(buttons);
}

HelpBrowser* HelpBrowser::Show(const QString& file) {
    static QPointer<HelpBrowser> window;
    if (!window) {
        window = new HelpBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->ShowFile(file);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpBrowser::ShowFile(const QString& file) {
    Page->setSource(QUrl::fromLocalFile(file));
    Page->setFocus();
}

// The page's source is set only after the signal; its argument is the new one.
void HelpBrowser::followSource(const QUrl& source) {
    const QString file = QDir::toNativeSeparators(source.toLocalFile());
    Where->setText(tr("No web browser opened the manual, so it is shown here. This page is "
                      "the file %1.")
                       .arg(file));
    setWindowTitle(Page->documentTitle().isEmpty() ? tr("Quorvane Manual") : Page->documentTitle());
}
