#include "app/TAboutDialog.h"

#include "app/TIcons.h"
#include "app/TLicenceDialog.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TAboutDialog::TAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    SetHelpPage(this, QStringLiteral("index"));
    setWindowTitle(QStringLiteral("About Quorvane"));

    auto* picture = new QLabel;
    picture->setPixmap(TIcons::Get(TIcon::Application).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("Quorvane Time Tracker Pro"));
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = name->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(VersionLine());
    version->setObjectName(QStringLiteral("VersionLine"));
    auto* purpose = new QLabel(
        QStringLiteral("Times your work as it happens and keeps your clients, projects, "
                       "timesheets, expenses and to-do items, ready to bill by the hour."));
    purpose->setWordWrap(true);
    auto* licence = new QLabel(QStringLiteral("Free software under the MIT licence."));
    licence->setObjectName(QStringLiteral("LicenceLine"));
    auto* buttons = new QDialogButtonBox;
    auto* licences = buttons->addButton(QStringLiteral("&Licences..."), QDialogButtonBox::HelpRole);
    licences->setObjectName(QStringLiteral("LicencesButton"));
    connect(licences, &QPushButton::clicked, this, [this] {
        TLicenceDialog dialog(this);
        ExecModal(dialog);
    });
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->setHorizontalSpacing(18);
    layout->addWidget(picture, 0, 0, 4, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(purpose, 2, 1);
    layout->addWidget(licence, 3, 1);
    layout->setRowMinimumHeight(4, 12);
    layout->addWidget(buttons, 5, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setFixedWidth(420);
}

QString TAboutDialog::VersionLine() {
    return QStringLiteral("Version No. ") + QLatin1String(QUORVANE_VERSION);
}
