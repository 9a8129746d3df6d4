#include "app/DatabaseLogin.h"

#include "app/TServerPasswordDialog.h"
#include "base/ProgramDatabase.h"
#include "data/TdmData.h"
#include "dataset/ConnectionFault.h"
#include "dataset/DatabaseError.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/SecretStore.h"

#include <optional>

namespace {

QString secretKey(const DatabaseConnection& database) {
    return database.user + QLatin1Char('@') + database.location;
}

// The password typed, and whether to keep it; nothing when the person gave up.
std::optional<std::pair<QString, bool>> askPassword(const DatabaseConnection& database,
                                                    const QString& why, QWidget* parent) {
    TServerPasswordDialog dialog(database.location, database.user, why, parent);
    if (ExecModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return std::pair(dialog.Password(), dialog.Remember());
}

// The engine's own variable first, as its tools take it (scripts, benchmarks),
// then the desktop's store.
std::optional<QString> storedPassword(const QString& key) {
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        return qEnvironmentVariable("ISC_PASSWORD");
    return ReadSecret(key);
}

bool tryAgain(const QString& text) {
    return ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Error),
                       text + QStringLiteral("\r\n\r\nTry again?"),
                       YesButton | NoAnswerButton) == YesButton;
}

} // namespace

TdmData* OpenProgramDatabase(QWidget* parent) {
    if (!ProgramDatabase().onServer())
        return new TdmData;
    const QString key = secretKey(ProgramDatabase());
    std::optional<QString> password = storedPassword(key);
    bool remember = false;
    QString why;
    for (;;) {
        if (!password) {
            const auto typed = askPassword(ProgramDatabase(), why, parent);
            if (!typed)
                return nullptr;
            password = typed->first;
            remember = typed->second;
        }
        SetServerPassword(*password);
        try {
            auto* data = new TdmData;
            if (remember)
                WriteSecret(key, *password);
            return data;
        } catch (const EDatabaseError& error) {
            const ConnectionFault fault = ConnectionFaultOf(error.message());
            why = ConnectionFaultText(fault, ProgramDatabase().location);
            if (fault == ConnectionFault::LoginRefused) {
                password.reset();
                continue;
            }
            if (fault == ConnectionFault::None || !tryAgain(why))
                throw;
        }
    }
}

TdmData* OpenProgramDatabaseUnattended() {
    const DatabaseConnection database = ProgramDatabase();
    if (database.onServer()) {
        const std::optional<QString> password = storedPassword(secretKey(database));
        if (!password)
            throw EDatabaseError(
                QStringLiteral("The password of %1 on the database server %2 is not in the "
                               "desktop's password store: start Quorvane with its window once "
                               "and keep it there.")
                    .arg(database.user, database.location));
        SetServerPassword(*password);
    }
    return new TdmData;
}
