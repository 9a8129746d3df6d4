#include "dataset/LockWaitWatch.h"

#include "dataset/LockWaitLimit.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

LockWaitWatch::LockWaitWatch(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return;
    m_attachment = db.driver()->handle().value<isc_db_handle>();
    if (m_attachment)
        m_watcher = std::thread(&LockWaitWatch::watch, this);
}

LockWaitWatch::~LockWaitWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
}

bool LockWaitWatch::exec(QSqlQuery& query) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + LockWaitLimit::limit();
        m_expired = false;
        wake = !m_waitingUntil || *m_deadline < *m_waitingUntil;
    }
    // A watcher waiting for an earlier statement's deadline finds a later one
    // when it wakes: waking it for each of many quick statements
    // would cost two thread switches a row.
    if (wake)
        m_changed.notify_all();
    const bool done = query.exec();
    // Once the deadline is gone no cancel goes out: it would reach the next statement.
    std::lock_guard lock(m_mutex);
    m_deadline.reset();
    m_lastExpired = !done && m_expired;
    return done;
}

// The cancel goes out under the lock exec() takes as its statement ends, as
// LockWaitLimit's does.
void LockWaitWatch::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_finished) {
        if (!m_deadline) {
            m_changed.wait(lock);
            continue;
        }
        const auto deadline = *m_deadline;
        m_waitingUntil = deadline;
        m_changed.wait_until(lock, deadline);
        m_waitingUntil.reset();
        if (m_finished || !m_deadline || *m_deadline != deadline ||
            std::chrono::steady_clock::now() < deadline)
            continue;
        m_expired = true;
        m_deadline.reset();
        ISC_STATUS_ARRAY status{};
        fb_cancel_operation(status, &m_attachment, fb_cancel_raise);
    }
}
