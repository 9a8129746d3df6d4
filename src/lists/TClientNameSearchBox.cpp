#include "lists/TClientNameSearchBox.h"

#include "edit/TSelectClientProjectForm.h"
#include "platform/ModalSeam.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TClientNameSearchBox::TClientNameSearchBox(QLineEdit* projectName, QWidget* parent)
    : QWidget(parent), ClientName(new QLineEdit), ClientNameButton(new QToolButton),
      m_projectName(projectName) {
    ClientName->setObjectName(QStringLiteral("ClientName"));
    ClientName->setFixedWidth(250);
    ClientNameButton->setObjectName(QStringLiteral("ClientNameButton"));
    ClientNameButton->setText(QStringLiteral("..."));
    ClientNameButton->setToolTip(QStringLiteral("Select the client or project."));
    ClientNameButton->setAccessibleName(QStringLiteral("Select client or project"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(ClientName);
    layout->addWidget(ClientNameButton);
    setFocusProxy(ClientName);
    connect(ClientNameButton, &QToolButton::clicked, this,
            &TClientNameSearchBox::ClientNameClickBtn);
    connect(ClientName, &QLineEdit::returnPressed, this, &TClientNameSearchBox::returnPressed);
}

QString TClientNameSearchBox::text() const {
    return ClientName->text();
}

void TClientNameSearchBox::clear() {
    ClientName->clear();
}

void TClientNameSearchBox::ClientNameClickBtn() {
    TSelectClientProjectForm picker(window());
    picker.SelectCurrentNamed(ClientName->text(), m_projectName->text());
    if (ExecModal(picker) != QDialog::Accepted)
        return;
    ClientName->setText(picker.SelectedClientName());
    m_projectName->setText(picker.SelectedProjectName());
}
