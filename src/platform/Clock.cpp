#include "platform/Clock.h"

#include <ctime>
#include <optional>

namespace {
std::optional<QDateTime> fixedNow;
qint64 fixedSlept = 0; // the part of the fixed time the machine slept through
qint64 fixedSetBy = 0; // how far the fixed time was set by hand

qint64 msecsOf(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

namespace Clock {

QDateTime now() {
    return fixedNow ? *fixedNow : QDateTime::currentDateTime();
}

TDateTime nowDateTime() {
    return DateTime::local(now());
}

// CLOCK_MONOTONIC stands still while the machine is suspended, unlike
// CLOCK_BOOTTIME (and QElapsedTimer, which may use either).
qint64 awakeMSecs() {
    if (fixedNow)
        return fixedNow->toMSecsSinceEpoch() - fixedSlept - fixedSetBy;
    return msecsOf(CLOCK_MONOTONIC);
}

qint64 runningMSecs() {
    if (fixedNow)
        return fixedNow->toMSecsSinceEpoch() - fixedSetBy;
    return msecsOf(CLOCK_BOOTTIME);
}

void setFixed(const QDateTime& moment) {
    fixedNow = moment;
}

void advance(qint64 msecs) {
    if (fixedNow)
        fixedNow = fixedNow->addMSecs(msecs);
}

void sleep(qint64 msecs) {
    if (!fixedNow)
        return;
    fixedNow = fixedNow->addMSecs(msecs);
    fixedSlept += msecs;
}

void setBy(qint64 msecs) {
    if (!fixedNow)
        return;
    fixedNow = fixedNow->addMSecs(msecs);
    fixedSetBy += msecs;
}

void useSystemTime() {
    fixedNow.reset();
    fixedSlept = 0;
    fixedSetBy = 0;
}

} // namespace Clock
