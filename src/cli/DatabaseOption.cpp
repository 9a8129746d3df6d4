/*
 * Takes every "--database LOCATION" and "--database=LOCATION" out of the program's words and
 * returns the last location, each one checked. A file or folder is made absolute; a server
 * location is kept as typed.
 */
#include "cli/DatabaseOption.h"

#include "cli/UsageError.h"
#include "dataset/DatabaseConnection.h"

#include <QFileInfo>

namespace {

const QString Name = QStringLiteral("--database");

QString checked(const QString& location) {
    // "--database --tray" lost its value, however the next word reads.
    if (location.isEmpty() || location.startsWith(QLatin1String("--")))
        throw UsageError(QStringLiteral("--database needs the database: a file, its folder, or "
                                        "host[/port]:path on a server"));
    DatabaseConnection database;
    database.location = location;
    if (!database.onServer())
        return QFileInfo(location).absoluteFilePath();
    // A server location needs a path or alias after its colon; "host:" alone is refused.
    if (database.serverDatabase().trimmed().isEmpty())
        throw UsageError(QStringLiteral("--database %1 names no database on the server %2: give "
                                        "its path or alias after the colon")
                             .arg(location, database.server()));
    return location;
}

} // namespace

namespace DatabaseOption {

QString Take(QStringList& words) {
    QString location;
    // The index advances only when nothing is removed, since removeAt and takeAt shift the later
    // words down.
    for (qsizetype i = 0; i < words.size();) {
        if (words[i] == Name) {
            words.removeAt(i);
            // "--database" as the last word leaves an empty location, which checked refuses.
            location = checked(i < words.size() ? words.takeAt(i) : QString());
        } else if (words[i].startsWith(Name + QLatin1Char('='))) {
            location = checked(words.takeAt(i).mid(Name.size() + 1));
        } else {
            ++i;
        }
    }
    return location;
}

} // namespace DatabaseOption
