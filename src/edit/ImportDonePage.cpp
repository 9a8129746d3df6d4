#include "edit/ImportDonePage.h"

#include "edit/ImportChoice.h"
#include "edit/ImportRowsText.h"
#include "edit/ImportsDialog.h"
#include "platform/ModalSeam.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ImportDonePage::ImportDonePage(const ImportChoice& choice) : m_choice(choice) {
    setObjectName(QStringLiteral("ImportDonePage"));
    setTitle(tr("Imported"));
    setSubTitle(tr("The rows are written as one import."));
    WrittenLabel = new QLabel;
    WrittenLabel->setObjectName(QStringLiteral("WrittenLabel"));
    WrittenLabel->setWordWrap(true);
    ImportsButton = new QPushButton(tr("&Show Imports..."));
    ImportsButton->setObjectName(QStringLiteral("ImportsButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(ImportsButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrittenLabel);
    layout->addLayout(buttonRow);
    layout->addStretch();
    connect(ImportsButton, &QPushButton::clicked, this, [this] {
        ImportsDialog imports(this);
        ExecModal(imports);
    });
}

void ImportDonePage::initializePage() {
    const qint64 rows = m_choice.import->preview().newRows();
    const QString file = QFileInfo(m_choice.fileName).fileName();
    WrittenLabel->setText(
        (rows == 1
             ? tr("1 row of %1 was imported; the lists show it.").arg(file)
             : tr("%1 of %2 were imported; the lists show them.").arg(ImportRowsText(rows), file)) +
        QLatin1Char(' ') + tr("An import can be taken back whole under File, Imports."));
}
