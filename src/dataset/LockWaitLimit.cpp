#include "dataset/LockWaitLimit.h"

#include <QSqlDriver>
#include <QVariant>

#include <atomic>

namespace {

std::atomic<long long> waitLimitMs{5000};

} // namespace

LockWaitLimit::LockWaitLimit(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return;
    m_attachment = db.driver()->handle().value<isc_db_handle>();
    if (m_attachment)
        m_watcher = std::thread(&LockWaitLimit::watch, this, limit());
}

LockWaitLimit::~LockWaitLimit() {
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
}

bool LockWaitLimit::expired() const {
    std::lock_guard lock(m_mutex);
    return m_expired;
}

std::chrono::milliseconds LockWaitLimit::limit() {
    return std::chrono::milliseconds(waitLimitMs.load());
}

void LockWaitLimit::setLimit(std::chrono::milliseconds limit) {
    waitLimitMs.store(limit.count());
}

// The cancel goes out under the lock the guard takes as it ends, so it never
// reaches a statement started after the guard is gone. At worst one that lands
// as the statement finishes fails the connection's next call, which says so.
void LockWaitLimit::watch(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    if (m_done.wait_for(lock, limit, [this] { return m_finished; }))
        return;
    m_expired = true;
    ISC_STATUS_ARRAY status{};
    fb_cancel_operation(status, &m_attachment, fb_cancel_raise);
}
