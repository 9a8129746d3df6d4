#pragma once

#include "timer/RunRecoveryEntry.h"

#include <QList>
#include <QString>

// The file in the program folder that holds every running timer's run, so that a
// run outlives a crash, a kill or a power cut. Each write replaces the whole file
// atomically: a reader finds the old content or the new one, never half of it.
class RunRecoveryFile {
public:
    explicit RunRecoveryFile(const QString& path = DefaultPath());

    static QString DefaultPath();
    QString path() const { return m_path; }

    struct Contents {
        QList<RunRecoveryEntry> entries;
        QString damage;       // why the file could not be read; empty when it could
        QString movedAsideTo; // where a damaged file was kept
    };
    // Reads the runs. A damaged file is renamed out of the way and reported
    // in the result; it never stops the caller.
    Contents read() const;

    // Adds the entry or replaces the one with its key; false when the file
    // cannot be written (lastError tells why).
    bool put(const RunRecoveryEntry& entry);
    bool remove(const QString& id);
    QString lastError() const { return m_error; }

private:
    bool write(const QList<RunRecoveryEntry>& entries);

    QString m_path;
    QString m_error;
};
