// Makes an installation's database file when it is missing; never overwrites one.
#include "data/NewDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: quorvane-newdb <database file>" << Qt::endl;
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        QTextStream(stdout) << "The database " << path << " exists; it is left as it is."
                            << Qt::endl;
        return 0;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!NewDatabase::create(path, error)) {
        err << "Cannot make the database " << path << ": " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Made the database " << path << Qt::endl;
    return 0;
}
