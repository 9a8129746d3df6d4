#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

// A small file system of its own that a test fills up, so that writes into it
// fail as they do on a full disk: with ENOSPC, also where data reach the device
// late (a flush, a commit), which a file-size limit never shows. It is a tmpfs
// mounted in a private mount namespace of the calling thread, so it needs root;
// elsewhere it is not mounted and says why. Write from the thread that made it.
class FullDevice {
public:
    explicit FullDevice(qint64 bytes = 1024 * 1024);
    ~FullDevice();
    FullDevice(const FullDevice&) = delete;
    FullDevice& operator=(const FullDevice&) = delete;

    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const; // with a trailing "/"

    // Takes every free block, or gives them back.
    void fill();
    void makeRoom();

    // `save(version)` writes `file` (the empty text when it succeeds, else the
    // reason): version 1 while there is room, version 2 once the device is full.
    // The second save must fail for want of space, leaving version 1 whole and no
    // temporary file behind.
    void checkSaveKeepsOldFile(const QString& file, const std::function<QString(int)>& save);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

// Skips the test where no device can be mounted (not root).
#define REQUIRE_FULL_DEVICE(device)                                                                \
    do {                                                                                           \
        if (!(device).isMounted())                                                                 \
            QSKIP(qPrintable((device).error()));                                                   \
    } while (false)
