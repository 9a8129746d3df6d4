/*
 * Builds the login dialog for the database server. It shows an optional message about the last
 * failed try, the database and user as plain labels, a masked password field and a checked box for
 * keeping the password. The Log In and Cancel buttons are arranged by LayOutDialog. Password and
 * Remember read the two fields back once the dialog has closed.
 */
#include "app/TServerPasswordDialog.h"

#include "platform/HelpPages.h"
#include "widgets/DialogLayout.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TServerPasswordDialog::TServerPasswordDialog(const QString& location, const QString& user,
                                             const QString& why, QWidget* parent)
    : QDialog(parent), PasswordEdit(new QLineEdit),
      RememberBox(new QCheckBox(QStringLiteral("&Keep it in the desktop's password store"))) {
    setObjectName(QStringLiteral("ServerPasswordDialog"));
    setWindowTitle(QStringLiteral("Database Server Login"));
    SetHelpPage(this, QStringLiteral("database"));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    RememberBox->setObjectName(QStringLiteral("RememberBox"));
    // The box starts checked, so the password is kept unless the user unchecks it.
    RememberBox->setChecked(true);

    auto* content = new QVBoxLayout;
    // An empty `why` adds neither the label nor the spacing, so the fields start at the top.
    if (!why.isEmpty()) {
        auto* problem = new QLabel(why);
        problem->setObjectName(QStringLiteral("Problem"));
        problem->setWordWrap(true);
        content->addWidget(problem);
        content->addSpacing(8);
    }
    auto* fields = new QFormLayout;
    fields->setHorizontalSpacing(8);
    fields->setContentsMargins(0, 0, 8, 0); // a long path keeps clear of the buttons
    // The database and the user are shown as read-only labels; only the password can be entered
    // here.
    fields->addRow(QStringLiteral("Database:"), new QLabel(location));
    fields->addRow(QStringLiteral("User:"), new QLabel(user));
    auto* label = new QLabel(QStringLiteral("&Password:"));
    label->setBuddy(PasswordEdit);
    fields->addRow(label, PasswordEdit);
    content->addLayout(fields);
    content->addWidget(RememberBox);
    content->addStretch();

    auto* ok = new QPushButton(QStringLiteral("&Log In"));
    ok->setObjectName(QStringLiteral("OkButton"));
    // As the default button, Log In is triggered by Enter in the password field.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* status = new QStatusBar;
    status->setSizeGripEnabled(false);
    LayOutDialog(this, content, {ok, cancel}, status);
    // Focus starts in the password field, so the user can type at once.
    PasswordEdit->setFocus();
}

QString TServerPasswordDialog::Password() const {
    return PasswordEdit->text();
}

bool TServerPasswordDialog::Remember() const {
    return RememberBox->isChecked();
}
