/*
 * Shows the program's licence and the linked libraries' notice in two read-only tabs. Both texts
 * are read from the program's built-in Qt resources under :/legal/. The two static text functions
 * can be called without opening the dialog.
 */
#include "app/TLicenceDialog.h"

#include "platform/HelpPages.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A missing or unreadable resource yields an empty string, which leaves its tab blank. The bytes
// are read as UTF-8.
QString ResourceText(const QString& name) {
    QFile file(QStringLiteral(":/legal/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QTextBrowser* Page(const QString& accessibleName) {
    auto* page = new QTextBrowser;
    page->setAccessibleName(accessibleName);
    // Links are not handed to the desktop's browser. Tab leaves the page for the next control
    // instead of staying inside it.
    page->setOpenExternalLinks(false);
    page->setTabChangesFocus(true);
    return page;
}

} // namespace

QString TLicenceDialog::LicenceText() {
    return ResourceText(QStringLiteral("LICENSE"));
}

QString TLicenceDialog::LibrariesText() {
    return ResourceText(QStringLiteral("THIRD-PARTY.md"));
}

TLicenceDialog::TLicenceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LicenceDialog"));
    SetHelpPage(this, QStringLiteral("index"));
    setWindowTitle(QStringLiteral("Licences"));

    auto* licence = Page(QStringLiteral("Licence"));
    licence->setObjectName(QStringLiteral("LicenceText"));
    licence->setPlainText(LicenceText());
    auto* libraries = Page(QStringLiteral("Libraries"));
    libraries->setObjectName(QStringLiteral("LibrariesText"));
    // The libraries file is rendered as Markdown, while the licence stays plain text.
    libraries->setMarkdown(LibrariesText());

    auto* tabs = new QTabWidget;
    tabs->addTab(licence, QStringLiteral("&Licence"));
    tabs->addTab(libraries, QStringLiteral("Li&braries"));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    resize(640, 480);
}
