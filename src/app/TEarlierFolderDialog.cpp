/*
 * Builds the first-start question about an earlier program folder's database. Each of the four
 * buttons is made through StartQuestion::AddChoice with a callback that records its Choice in
 * m_choice. StartQuestion::LayOut then places the title, the texts, the two paths and the buttons.
 * m_choice starts as Quit, so Chosen reports Quit when no button was pressed.
 */
#include "app/TEarlierFolderDialog.h"

#include "app/StartQuestion.h"
#include "platform/HelpPages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

TEarlierFolderDialog::TEarlierFolderDialog(const QString& database, const QString& dataFolder,
                                           bool moves, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("EarlierFolderDialog"));
    SetHelpPage(this, QStringLiteral("database"));

    auto* buttons = new QDialogButtonBox;
    // Wraps AddChoice so every button's callback does one thing: store its own Choice.
    const auto add = [this, buttons](const char* name, const QString& text, Choice choice,
                                     QDialogButtonBox::ButtonRole role) {
        return StartQuestion::AddChoice(*this, *buttons, name, text, role,
                                        [this, choice] { m_choice = choice; });
    };
    QPushButton* move =
        add("MoveButton", QStringLiteral("&Move Here"), Move, QDialogButtonBox::AcceptRole);
    move->setDefault(true);
    // A database outside that program folder stays where it is in any case.
    move->setEnabled(moves);
    // When moving is not offered, the move button is disabled and this keep button becomes the
    // default in its place.
    add("KeepButton", QStringLiteral("&Keep Using It There"), KeepThere,
        QDialogButtonBox::AcceptRole)
        ->setDefault(!moves);
    add("StartWithoutButton", QStringLiteral("&Start Without It"), StartWithout,
        QDialogButtonBox::ActionRole);
    add("QuitButton", QStringLiteral("&Quit"), Quit, QDialogButtonBox::RejectRole);

    StartQuestion::LayOut(
        *this, QStringLiteral("Your earlier Quorvane database"),
        {StartQuestion::Text(
             QStringLiteral("You ran Quorvane from a program folder before. Its database is:")),
         StartQuestion::Path(database, "EarlierDatabase"),
         StartQuestion::Text(QStringLiteral(
             "Move it into your own data folder, where the installed Quorvane keeps it, or "
             "keep using it where it is. Either way your options come along, the menu entry "
             "and ~/.local/bin/quorvane that started the earlier folder start the installed "
             "Quorvane from now on, and the earlier folder keeps its backups; a moved "
             "database stays there as a copy named quorvanedb.fdb.moved.")),
         StartQuestion::Path(dataFolder, "DataFolder")},
        buttons);
    setFixedWidth(560);
}
