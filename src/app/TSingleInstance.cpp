#include "app/TSingleInstance.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The user's runtime folder, else the home folder with the names hidden.
QString fileName(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QDir::homePath() + QStringLiteral("/.quorvane.") + name;
    return folder + QStringLiteral("/quorvane.") + name;
}

} // namespace

TSingleInstance::TSingleInstance() : m_lock(fileName(QStringLiteral("lock"))) {
    // The lock is held for the whole run, so age must not make it look stale;
    // a dead owner still does.
    m_lock.setStaleLockTime(0);
    // Only a lock held by someone else means another instance; a folder we may
    // not write to leaves the program unguarded rather than unable to start.
    m_anotherIsRunning = !m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError;
}

QString TSingleInstance::ChannelName() {
    return fileName(QStringLiteral("socket"));
}

void TSingleInstance::ShowAlreadyRunning() {
    ShowMessage(MessageKind::Information, QStringLiteral("Quorvane Time Tracker"),
                QStringLiteral("An instance of Quorvane Time Tracker is already running."),
                OkButton);
}
