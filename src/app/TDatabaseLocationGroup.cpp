/*
 * Edits where the program's database lives, through the DatabaseServer and DatabaseUser options.
 * Show reads the options into the two radio buttons and four server fields, and Problem checks a
 * server choice before it is kept. Store then writes the fields back. The stored server value is
 * the host, an optional '/' and port, then ':' and the database. Store builds that value, and Show
 * takes it apart through DatabaseConnection. The server fields are enabled only while the server
 * button is checked, following its toggled signal.
 */
#include "app/TDatabaseLocationGroup.h"

#include "base/ProgramDatabase.h"
#include "base/TProgramOptions.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the same widget back, so each member can be made and named inside
// the constructor's initialiser list.
template <class Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The label is made the control's buddy, so the mnemonic in its caption moves focus to the
// control.
void addRow(QFormLayout* form, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    form->addRow(label, control);
}

} // namespace

TDatabaseLocationGroup::TDatabaseLocationGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("Database"), parent),
      OnThisComputer(
          named(new QRadioButton(QStringLiteral("On this co&mputer")), "DatabaseOnThisComputer")),
      OnServer(named(new QRadioButton(QStringLiteral("On a ser&ver")), "DatabaseOnServer")),
      ServerHost(named(new QLineEdit, "ServerHost")), ServerPort(named(new QSpinBox, "ServerPort")),
      ServerDatabase(named(new QLineEdit, "ServerDatabase")),
      ServerUser(named(new QLineEdit, "ServerUser")) {
    setObjectName(QStringLiteral("GroupBoxDatabase"));
    // Zero is the spin box's minimum, so the special text is shown in place of 0, and Store then
    // leaves the port out.
    ServerPort->setRange(0, 65535);
    ServerPort->setSpecialValueText(QStringLiteral("standard (3050)"));
    ServerDatabase->setPlaceholderText(QStringLiteral("/srv/quorvane/quorvanedb.fdb or an alias"));
    ServerUser->setPlaceholderText(DefaultDatabaseUser());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OnThisComputer);
    layout->addWidget(OnServer);
    auto* fields = new QFormLayout;
    addRow(fields, QStringLiteral("Hos&t:"), ServerHost);
    addRow(fields, QStringLiteral("&Port:"), ServerPort);
    addRow(fields, QStringLiteral("&Database:"), ServerDatabase);
    addRow(fields, QStringLiteral("&User:"), ServerUser);
    layout->addLayout(fields);
    auto* note = new QLabel(QStringLiteral("The password is asked for when Quorvane starts. A "
                                           "change takes effect at the next start."));
    note->setWordWrap(true);
    layout->addWidget(note);
    connect(OnServer, &QRadioButton::toggled, this, &TDatabaseLocationGroup::EnableServerFields);
}

void TDatabaseLocationGroup::Show(const TProgramOptions& options) {
    DatabaseConnection server;
    server.location = options.DatabaseServer;
    const QString hostAndPort = server.server();
    (hostAndPort.isEmpty() ? OnThisComputer : OnServer)->setChecked(true);
    // Host and port are split at '/'. For example, "host/3051" gives host "host" and port 3051.
    // With no '/', the second section is empty, toInt gives 0, and the box shows its standard
    // text.
    ServerHost->setText(hostAndPort.section(QLatin1Char('/'), 0, 0));
    ServerPort->setValue(hostAndPort.section(QLatin1Char('/'), 1).toInt());
    ServerDatabase->setText(server.serverDatabase());
    ServerUser->setText(options.DatabaseUser);
    // Called directly because setChecked emits toggled only on a change. Checking this computer's
    // button leaves OnServer unchecked, which would otherwise leave the fields enabled.
    EnableServerFields();
}

std::optional<QString> TDatabaseLocationGroup::Problem() const {
    if (!OnServer->isChecked())
        return std::nullopt;
    DatabaseConnection server;
    // The host is put through DatabaseConnection's own test in the host:database shape that Store
    // writes.
    server.location = ServerHost->text().trimmed() + QStringLiteral(":x");
    if (!server.onServer())
        return QStringLiteral("Please enter the name or address of the database server.");
    if (ServerDatabase->text().trimmed().isEmpty())
        return QStringLiteral("Please enter the database's path or alias on the server.");
    return std::nullopt;
}

void TDatabaseLocationGroup::Store(TProgramOptions& options) const {
    // The user is kept whichever button is checked. Only the server value is cleared for this
    // computer.
    options.DatabaseUser = ServerUser->text().trimmed();
    if (!OnServer->isChecked()) {
        options.DatabaseServer.clear();
        return;
    }
    QString location = ServerHost->text().trimmed();
    // Example: host "h", port 3051 and database "/srv/q.fdb" give "h/3051:/srv/q.fdb". Port 0
    // gives "h:/srv/q.fdb".
    if (ServerPort->value() != 0)
        location += QLatin1Char('/') + QString::number(ServerPort->value());
    options.DatabaseServer = location + QLatin1Char(':') + ServerDatabase->text().trimmed();
}

void TDatabaseLocationGroup::EnableServerFields() {
    for (QWidget* field :
         {static_cast<QWidget*>(ServerHost), static_cast<QWidget*>(ServerPort),
          static_cast<QWidget*>(ServerDatabase), static_cast<QWidget*>(ServerUser)})
        field->setEnabled(OnServer->isChecked());
}
