#include "app/ErrorBox.h"

#include "platform/MessageBox.h"

QString ApplicationTitle() {
    return QStringLiteral("Quorvane Time Tracker Pro");
}

void ShowErrorBox(const std::exception& error) {
    // Every error of the program carries its text in UTF-8.
    ShowErrorBox(QString::fromUtf8(error.what()));
}

void ShowErrorBox(const QString& text) {
    ShowMessage(MessageKind::Error, ApplicationTitle(), text, OkButton);
}
