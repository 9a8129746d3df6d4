/*
 * Writes a person's journal as lines of the current milliseconds since the epoch, a space and the
 * given text, truncating any earlier file; OfficeWait runs a local event loop for the given time.
 */
#include "OfficeJournal.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

OfficeJournal::OfficeJournal(const QString& path) : m_file(path) {}

bool OfficeJournal::open() {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    m_stream.setDevice(&m_file);
    return true;
}

void OfficeJournal::note(const QString& line) {
    m_stream << QDateTime::currentMSecsSinceEpoch() << ' ' << line << Qt::endl;
}

void OfficeWait(int msecs) {
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}
