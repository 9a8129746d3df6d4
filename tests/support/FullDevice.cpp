/*
 * Gives a test a small file system it can fill up. The constructor mounts a tmpfs of the given
 * size over a temporary directory, inside a private mount namespace of the calling thread; on any
 * failure it stays unmounted and keeps the reason in m_error. fill writes a hidden filler file
 * until the device reports ENOSPC, and makeRoom deletes it. checkSaveKeepsOldFile runs a save with
 * room, then fill, then a save that has to fail, then makeRoom, in that order. The destructor
 * detaches the mount, and QTemporaryDir then removes the directory.
 */
#include "support/FullDevice.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The leading dot makes the filler hidden, so QDir::Files without QDir::Hidden leaves it out of
// the file lists compared in checkSaveKeepsOldFile.
const char FillerName[] = ".filler";

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Mounts made afterwards stay in this thread's own namespace and never reach
// the rest of the machine.
bool enterPrivateNamespace(QString& error) {
    // Kept per thread because unshare moves only the calling thread; a second device made on the
    // same thread reuses the namespace that thread is already in.
    thread_local bool entered = false;
    if (entered)
        return true;
    if (unshare(CLONE_NEWNS) != 0) {
        error = systemError("a private mount namespace needs root");
        return false;
    }
    // Without MS_PRIVATE, a shared root would carry the tmpfs mount back into the parent
    // namespace; MS_REC applies this to every mount below the root.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        error = systemError("cannot make the mounts private");
        return false;
    }
    entered = true;
    return true;
}

} // namespace

FullDevice::FullDevice(qint64 bytes) {
    if (!m_dir.isValid()) {
        m_error = m_dir.errorString();
        return;
    }
    if (!enterPrivateNamespace(m_error))
        return;
    // Gives a size limit in bytes and write access for anyone; the default of 1024 * 1024 gives
    // "size=1048576,mode=0777".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    if (mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
        m_error = systemError("cannot mount a tmpfs");
        return;
    }
    m_mounted = true;
}

FullDevice::~FullDevice() {
    // MNT_DETACH unmounts even while files inside are still open, leaving an empty directory for
    // QTemporaryDir to remove.
    if (m_mounted)
        umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString FullDevice::path() const {
    return m_dir.path() + QLatin1Char('/');
}

void FullDevice::fill() {
    const QByteArray name = QFile::encodeName(path() + QLatin1String(FillerName));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) {
        QTest::qFail(qPrintable(systemError("cannot make the filler")), __FILE__, __LINE__);
        return;
    }
    // Large blocks first, then single bytes for what is left of the last page.
    const QByteArray block(64 * 1024, 'f');
    // Writes 64 KiB blocks until one fails, then single bytes, so the space too small for a block
    // is used up as well.
    for (qsizetype size : {block.size(), qsizetype(1)}) {
        while (::write(fd, block.constData(), size_t(size)) > 0) {
        }
    }
    // Read before close, which may change errno; only ENOSPC counts as full, so any other error of
    // the last write fails the test.
    const bool full = errno == ENOSPC;
    ::close(fd);
    if (!full)
        QTest::qFail(qPrintable(systemError("filling the device stopped early")), __FILE__,
                     __LINE__);
}

void FullDevice::makeRoom() {
    QFile::remove(path() + QLatin1String(FillerName));
}

void FullDevice::checkSaveKeepsOldFile(const QString& file,
                                       const std::function<QString(int)>& save) {
    const QString first = save(1);
    QVERIFY2(first.isEmpty(), qPrintable(first));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray old = written.readAll();
    written.close();
    QVERIFY(!old.isEmpty());
    // The visible files after the first save; the same list after the failed save shows that it
    // left no temporary file behind.
    const QStringList files = QDir(path()).entryList(QDir::Files);

    fill();
    const QString second = save(2);
    // Matches the strerror text for ENOSPC, so the reason save returns has to contain that system
    // message.
    QVERIFY2(second.contains(QLatin1String("No space left on device")), qPrintable(second));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), old);
    QCOMPARE(QDir(path()).entryList(QDir::Files), files);
    makeRoom();
}
