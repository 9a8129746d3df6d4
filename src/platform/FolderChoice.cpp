#include "platform/FolderChoice.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(const QString& folder) {
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

// An XDG variable counts only when it holds an absolute path; otherwise the
// specification's default under the home folder.
QString xdgFolder(const QString& value, const QString& home, const QString& fallback) {
    return withSlash(QDir::isAbsolutePath(value) ? value : home + fallback);
}

} // namespace

FolderFacts FolderFacts::OfSystem(const QString& programFolder) {
    FolderFacts facts;
    facts.programFolder = withSlash(programFolder);
    facts.programFolderWritable = QFileInfo(programFolder).isWritable();
    const QString share = withSlash(programFolder + QStringLiteral("/../share/quorvane"));
    if (QFileInfo(share).isDir())
        facts.installedShare = share;
    facts.home = QDir::homePath();
    facts.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    facts.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return facts;
}

ProgramFolders ProgramFolders::Choose(const FolderFacts& facts) {
    ProgramFolders folders;
    folders.program = facts.programFolder;
    folders.shared = facts.installedShare.isEmpty() ? facts.programFolder : facts.installedShare;
    // Root may write into /usr/bin: a package's program still keeps nothing there.
    folders.portable = facts.programFolderWritable && facts.installedShare.isEmpty();
    if (folders.portable) {
        folders.settings = facts.programFolder;
        folders.data = facts.programFolder;
        return folders;
    }
    const QString name = QStringLiteral("quorvane");
    folders.settings = xdgFolder(facts.configHome, facts.home, QStringLiteral("/.config")) + name +
                       QLatin1Char('/');
    folders.data = xdgFolder(facts.dataHome, facts.home, QStringLiteral("/.local/share")) + name +
                   QLatin1Char('/');
    return folders;
}
