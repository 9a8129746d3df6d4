/*
 * Builds the start-up dialog shown when the data folder holds no database, using StartQuestion's
 * helpers for the buttons and the layout. Each of the three buttons carries an action that stores
 * its Choice in m_choice. Because m_choice starts as Quit, a dialog closed without any button
 * reports Quit.
 */
#include "app/TNoDatabaseDialog.h"

#include "app/StartQuestion.h"
#include "platform/HelpPages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

TNoDatabaseDialog::TNoDatabaseDialog(const QString& dataFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NoDatabaseDialog"));
    SetHelpPage(this, QStringLiteral("database"));

    auto* buttons = new QDialogButtonBox;
    // add gives a button its object name, caption and role, along with an action that records its
    // Choice. All three buttons go into one box, which LayOut places under the text.
    const auto add = [this, buttons](const char* name, const QString& text, Choice choice,
                                     QDialogButtonBox::ButtonRole role) {
        return StartQuestion::AddChoice(*this, *buttons, name, text, role,
                                        [this, choice] { m_choice = choice; });
    };
    // New Database is the default button, so Enter picks it.
    add("NewDatabaseButton", QStringLiteral("&New Database"), MakeNew, QDialogButtonBox::AcceptRole)
        ->setDefault(true);
    add("ChooseDatabaseButton", QStringLiteral("&Choose Database..."), ChooseExisting,
        QDialogButtonBox::ActionRole);
    add("QuitButton", QStringLiteral("&Quit"), Quit, QDialogButtonBox::RejectRole);

    StartQuestion::LayOut(*this, QStringLiteral("Quorvane has no database yet"),
                          {StartQuestion::Text(QStringLiteral(
                               "Quorvane keeps your clients, projects, timesheets and the rest in "
                               "one database file. The data folder holds none yet:")),
                           StartQuestion::Path(dataFolder, "DataFolder"),
                           StartQuestion::Text(QStringLiteral(
                               "Make a new, empty database there to begin, or choose the database "
                               "you already have (a file named quorvanedb.fdb)."))},
                          buttons);
    // The width is fixed at 500 pixels, and the layout decides the height.
    setFixedWidth(500);
}
