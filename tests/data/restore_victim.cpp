// Restores the backup file given second over the database file given first,
// saying "restoring" as it begins; the test kills it on the way.
#include "data/DatabaseBackup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString database = QString::fromLocal8Bit(argv[1]);
    const DatabaseBackup backups(DatabaseConnection::embedded(database),
                                 QFileInfo(database).absolutePath());
    std::puts("restoring");
    std::fflush(stdout);
    try {
        backups.Restore(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}
