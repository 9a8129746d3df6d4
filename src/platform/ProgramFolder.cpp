#include "platform/ProgramFolder.h"

#include "platform/RunFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QString overrideFolder;
std::optional<ProgramFolders> chosen;

// Before the application object exists, as for the commands that need none,
// the kernel names the executable.
QString executableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

} // namespace

QString ProgramFolder() {
    QString folder = overrideFolder.isEmpty() ? executableFolder() : overrideFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void SetProgramFolder(const QString& folder) {
    overrideFolder = folder;
    chosen.reset();
}

const ProgramFolders& Folders() {
    if (!chosen) {
        if (overrideFolder.isEmpty()) {
            chosen = ProgramFolders::Choose(FolderFacts::OfSystem(ProgramFolder()));
        } else {
            FolderFacts facts;
            facts.programFolder = ProgramFolder();
            chosen = ProgramFolders::Choose(facts);
        }
    }
    return *chosen;
}

void SetFolders(const ProgramFolders& folders) {
    overrideFolder = folders.program;
    chosen = folders;
}

QString SettingsFolder() {
    return Folders().settings;
}

QString DataFolder() {
    return Folders().data;
}

QString SharedFolder() {
    return Folders().shared;
}
