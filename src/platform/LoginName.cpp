#include "platform/LoginName.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

QString DesktopLoginName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString fromEnvironment = qEnvironmentVariable("USER");
    return fromEnvironment.isEmpty() ? QDir::home().dirName() : fromEnvironment;
}
