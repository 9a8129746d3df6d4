#include "platform/EngineLocks.h"

#include "platform/RunFolders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

void UsePersonalEngineLocks() {
    if (Folders().portable || qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = DataFolder();
    const QString folder = runtime + QStringLiteral("/quorvane-firebird");
    if (QDir().mkpath(folder))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}
