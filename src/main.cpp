#include "platform/MessageBoxDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QFileInfo::exists(QStringLiteral("quorvane.ico")))
        QApplication::setWindowIcon(QIcon(QStringLiteral("quorvane.ico")));
    QApplication::setApplicationName(QStringLiteral("Quorvane Time Tracker Pro"));
    InstallDialogMessageHandler();

    QLabel window(QStringLiteral("Quorvane Time Tracker Pro 7"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(800, 640);
    window.show();
    return QApplication::exec();
}
