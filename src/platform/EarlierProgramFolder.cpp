#include "platform/EarlierProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString ProgramName = QStringLiteral("quorvane");

QString linkFile(const FolderFacts& facts) {
    return facts.home + QStringLiteral("/.local/bin/") + ProgramName;
}

QString entryFile(const FolderFacts& facts) {
    const QString data = QDir::isAbsolutePath(facts.dataHome)
                             ? facts.dataHome
                             : facts.home + QStringLiteral("/.local/share");
    return data + QStringLiteral("/applications/quorvane.desktop");
}

// The folder of an executable, with its trailing "/"; empty for a relative name.
QString folderOf(const QString& program) {
    if (!QDir::isAbsolutePath(program))
        return QString();
    return QDir::cleanPath(QFileInfo(program).absolutePath()) + QLatin1Char('/');
}

QString linkedFolder(const FolderFacts& facts) {
    const QFileInfo link(linkFile(facts));
    return link.isSymLink() ? folderOf(link.symLinkTarget()) : QString();
}

QString entryFolder(const FolderFacts& facts) {
    QFile entry(entryFile(facts));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&entry);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("Exec=")))
            return folderOf(DesktopExecProgram(line.mid(5)));
    }
    return QString();
}

bool heldOptions(const QString& folder, const FolderFacts& facts) {
    return !folder.isEmpty() && folder != facts.programFolder &&
           QFileInfo(folder + QStringLiteral("quorvane.xml")).isFile();
}

} // namespace

QString DesktopExecProgram(const QString& execValue) {
    // The entry's own escapes first: "\\" is one backslash.
    QString value;
    for (qsizetype i = 0; i < execValue.size(); ++i) {
        if (execValue[i] == QLatin1Char('\\') && i + 1 < execValue.size() &&
            execValue[i + 1] == QLatin1Char('\\'))
            ++i;
        value += execValue[i];
    }
    QString program;
    if (value.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < value.size() && value[i] != QLatin1Char('"'); ++i) {
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
                ++i;
            program += value[i];
        }
    } else {
        program = value.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString EarlierProgramFolder(const FolderFacts& facts) {
    for (const QString& folder : {linkedFolder(facts), entryFolder(facts)}) {
        if (heldOptions(folder, facts))
            return folder;
    }
    return QString();
}

QStringList LaunchersOf(const QString& programFolder, const FolderFacts& facts) {
    QStringList launchers;
    if (linkedFolder(facts) == programFolder)
        launchers << linkFile(facts);
    if (entryFolder(facts) == programFolder)
        launchers << entryFile(facts);
    return launchers;
}
