#pragma once

#include <QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <ibase.h>

class QSqlQuery;

// Bounds the wait of each of many statements for rows another connection
// holds, one after the other, as LockWaitLimit bounds one: a single watcher
// for all of them, where a watcher started for each of a hundred thousand
// rows would cost more than the rows.
class LockWaitWatch {
public:
    explicit LockWaitWatch(const QSqlDatabase& db);
    ~LockWaitWatch();
    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

    // The statement's exec(); false when it failed or waited too long.
    bool exec(QSqlQuery& query);
    // Whether the last statement was cancelled for waiting too long.
    bool expired() const { return m_lastExpired; }

private:
    void watch();

    isc_db_handle m_attachment = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    bool m_finished = false;
    bool m_expired = false;
    bool m_lastExpired = false;
    // The deadline the watcher sleeps until, while it does.
    std::optional<std::chrono::steady_clock::time_point> m_waitingUntil;
    std::thread m_watcher;
};
