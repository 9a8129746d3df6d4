#include "app/ErrorBox.h"

#include "data/DatabaseFailureText.h"
#include "dataset/DatabaseError.h"
#include "platform/MessageBox.h"

QString ApplicationTitle() {
    return QStringLiteral("Quorvane Time Tracker Pro");
}

void ShowErrorBox(const std::exception& error) {
    // The server away or the connection lost is said in words, wherever it was met.
    if (const auto* database = dynamic_cast<const EDatabaseError*>(&error)) {
        ShowErrorBox(DatabaseErrorText(database->message()));
        return;
    }
    // Every error of the program carries its text in UTF-8.
    ShowErrorBox(QString::fromUtf8(error.what()));
}

void ShowErrorBox(const QString& text) {
    ShowMessage(MessageKind::Error, ApplicationTitle(), text, OkButton);
}
