// Makes an installation's database file when it is missing; never overwrites one.
#include "data/NewDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    const QString usage =
        QStringLiteral("usage: quorvane-newdb <database file>\n"
                       "Makes an empty Quorvane database file with its tables; an existing "
                       "file is left as it is.");
    if (args.size() == 2 &&
        (args.at(1) == QLatin1String("--help") || args.at(1) == QLatin1String("-h"))) {
        QTextStream(stdout) << usage << Qt::endl;
        return 0;
    }
    // An option it does not know is no file name to make.
    if (args.size() != 2 || args.at(1).isEmpty() || args.at(1).startsWith(QLatin1Char('-'))) {
        err << usage << Qt::endl;
        return 2;
    }
    const QFileInfo file(args.at(1));
    const QString path = file.absoluteFilePath();
    if (file.exists() && !file.isDir()) {
        QTextStream(stdout) << "The database " << path << " exists; it is left as it is."
                            << Qt::endl;
        return 0;
    }
    QString error;
    if (!NewDatabase::make(path, error)) {
        err << "Cannot make the database " << path << ": " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Made the database " << path << Qt::endl;
    return 0;
}
