/*
 * Shows the update page as HTML in a read-only browser above a check box and OK and Cancel
 * buttons; the caller runs it modally, takes the result as going on or stopping, and reads
 * CheckInFuture afterwards.
 */
#include "app/TWebUpdateInfoForm.h"

#include "app/TOfflineTextDocument.h"
#include "platform/HelpPages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

TWebUpdateInfoForm::TWebUpdateInfoForm(const QByteArray& page, bool checkInFuture, QWidget* parent)
    : QDialog(parent),
      m_checkInFuture(new QCheckBox(QStringLiteral("C&heck for updates in the future"))) {
    setObjectName(QStringLiteral("WebUpdateInfoForm"));
    SetHelpPage(this, QStringLiteral("updates"));
    setWindowTitle(QStringLiteral("Quorvane Update Information"));

    auto* text = new QTextBrowser;
    text->setObjectName(QStringLiteral("InfoText"));
    text->setAccessibleName(QStringLiteral("Update information"));
    // Clicked links are not followed, so the page cannot be replaced by another inside the window.
    text->setOpenLinks(false);
    auto* document = new TOfflineTextDocument(text);
    document->setHtml(QString::fromUtf8(page));
    text->setDocument(document);

    m_checkInFuture->setObjectName(QStringLiteral("CheckInFuture"));
    m_checkInFuture->setChecked(checkInFuture);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    // OK accepts and Cancel rejects; the caller treats only Accepted as going on.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_checkInFuture);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text, 1);
    layout->addLayout(bottom);
    setTabOrder(text, m_checkInFuture);
    setTabOrder(m_checkInFuture, ok);
    resize(520, 380);
    // Focus starts on OK, so Enter goes on at once; Shift+Tab reaches the check box and then the
    // page.
    ok->setFocus();
}

bool TWebUpdateInfoForm::CheckInFuture() const {
    return m_checkInFuture->isChecked();
}
