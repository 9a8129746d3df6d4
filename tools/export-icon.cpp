// Writes the program's icon as the PNG files of the desktop's icon theme
// (share/icons/hicolor/<size>x<size>/apps/quorvane.png), drawn by the same
// recipe the program uses, so the menu entry and the window show one picture.
#include "app/TIcons.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: quorvane-export-icon <icons folder>" << Qt::endl;
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(args.at(1)).arg(size);
        const QString path = folder + QStringLiteral("/quorvane.png");
        if (!QDir().mkpath(folder) || !TIcons::Picture(TIcon::Application, size).save(path)) {
            QTextStream(stderr) << "Cannot write " << path << Qt::endl;
            return 1;
        }
    }
    return 0;
}
