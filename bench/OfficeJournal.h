#pragma once

#include <QFile>
#include <QTextStream>

// The journal a person of the office load keeps of what it did, in the lines
// OfficeShared.h lists, for the check at the end.
class OfficeJournal {
public:
    explicit OfficeJournal(const QString& path);

    bool open();
    void note(const QString& line);
    bool ok() const { return m_stream.status() == QTextStream::Ok; }

private:
    QFile m_file;
    QTextStream m_stream;
};

// Waits while the event loop runs: the timer's own retries and the recovery
// keeper's writes go on meanwhile.
void OfficeWait(int msecs);
