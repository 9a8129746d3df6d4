#pragma once

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <ibase.h>

// Bounds how long a statement may wait for a row another connection holds.
// Qt's Firebird driver starts every transaction with the engine's defaults,
// which wait for a lock without end; while a guard lives, a watcher cancels
// the connection's running statement once the limit has passed, and the
// statement fails instead of hanging.
class LockWaitLimit {
public:
    explicit LockWaitLimit(const QSqlDatabase& db);
    ~LockWaitLimit();
    LockWaitLimit(const LockWaitLimit&) = delete;
    LockWaitLimit& operator=(const LockWaitLimit&) = delete;

    // Whether the limit passed and the statement was cancelled.
    bool expired() const;

    // How long a wait may last, for every connection; a few seconds unless set.
    static std::chrono::milliseconds limit();
    static void setLimit(std::chrono::milliseconds limit);

private:
    void watch(std::chrono::milliseconds limit);

    isc_db_handle m_attachment = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_expired = false;
    std::thread m_watcher;
};
