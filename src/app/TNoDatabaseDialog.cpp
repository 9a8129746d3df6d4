#include "app/TNoDatabaseDialog.h"

#include "app/TIcons.h"
#include "platform/HelpPages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TNoDatabaseDialog::TNoDatabaseDialog(const QString& dataFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoDatabaseDialog"));
    setWindowTitle(QStringLiteral("Quorvane Time Tracker Pro"));
    SetHelpPage(this, QStringLiteral("database"));

    auto* picture = new QLabel;
    picture->setPixmap(TIcons::Get(TIcon::Application).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    auto* heading = new QLabel(QStringLiteral("Quorvane has no database yet"));
    heading->setObjectName(QStringLiteral("Heading"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    heading->setFont(big);
    auto* explanation = new QLabel(
        QStringLiteral("Quorvane keeps your clients, projects, timesheets and the rest in one "
                       "database file. The data folder holds none yet:"));
    explanation->setWordWrap(true);
    // A long path is shortened in its middle to fit; the tip shows it whole.
    const QString path = QDir::toNativeSeparators(dataFolder);
    auto* folder = new QLabel;
    folder->setObjectName(QStringLiteral("DataFolder"));
    folder->setText(folder->fontMetrics().elidedText(path, Qt::ElideMiddle, 400));
    folder->setToolTip(path);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setContentsMargins(12, 0, 0, 0);
    auto* question = new QLabel(
        QStringLiteral("Make a new, empty database there to begin, or choose the database "
                       "you already have (a file named quorvanedb.fdb)."));
    question->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    const auto add = [this, buttons](const char* name, const QString& text, Choice choice,
                                     QDialogButtonBox::ButtonRole role) {
        QPushButton* button = buttons->addButton(text, role);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, [this, choice] {
            m_choice = choice;
            done(choice == Quit ? Rejected : Accepted);
        });
        return button;
    };
    add("NewDatabaseButton", QStringLiteral("&New Database"), MakeNew, QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    add("ChooseDatabaseButton", QStringLiteral("&Choose Database..."), ChooseExisting,
        QDialogButtonBox::ActionRole);
    add("QuitButton", QStringLiteral("&Quit"), Quit, QDialogButtonBox::RejectRole);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(8);
    layout->addWidget(picture, 0, 0, 4, 1);
    layout->addWidget(heading, 0, 1);
    layout->addWidget(explanation, 1, 1);
    layout->addWidget(folder, 2, 1);
    layout->addWidget(question, 3, 1);
    layout->setRowMinimumHeight(4, 12);
    layout->addWidget(buttons, 5, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setFixedWidth(500);
}
