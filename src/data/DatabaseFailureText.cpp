#include "data/DatabaseFailureText.h"

#include "base/ProgramDatabase.h"
#include "dataset/ConnectionFault.h"

#include <QDir>

namespace {

struct KnownFailure {
    QLatin1String engineSays;
    const char* meaning; // %1: the file
};

const KnownFailure KnownFailures[] = {
    // Another process's engine holds the file: the program's window, one of its
    // commands (two at once take turns only on a server), or a backup tool.
    {QLatin1String("already opened with engine instance"),
     "The database %1 is open in another program: Quorvane Time Tracker in its window or "
     "tray, another of its commands, or a backup or restore. Close it or wait until it has "
     "finished, then try again."},
    // What the engine says of a page it cannot make sense of.
    {QLatin1String("page appears encrypted"),
     "The database %1 is damaged: part of it cannot be read. Put the latest backup in its "
     "place, or have the file repaired."},
    {QLatin1String("range for valid timestamps"),
     "The database %1 holds a date past 31 Dec 9999, the last day it can hold."},
};

} // namespace

QString DatabaseFailureText(const QString& file, const QString& engineText) {
    if (const QString words = ConnectionFaultText(ConnectionFaultOf(engineText), file);
        !words.isEmpty())
        return words + QStringLiteral("\r\n\r\nDetail: ") + engineText;
    QString meaning = QStringLiteral("The database %1 could not be opened or read.");
    for (const KnownFailure& known : KnownFailures) {
        if (engineText.contains(known.engineSays, Qt::CaseInsensitive))
            meaning = QString::fromLatin1(known.meaning);
    }
    return meaning.arg(QDir::toNativeSeparators(file)) + QStringLiteral("\r\n\r\nDetail: ") +
           engineText;
}

QString DatabaseErrorText(const QString& engineText) {
    const QString words =
        ConnectionFaultText(ConnectionFaultOf(engineText), ProgramDatabase().location);
    return words.isEmpty() ? engineText : words + QStringLiteral("\r\n\r\nDetail: ") + engineText;
}
