#include "platform/Clock.h"

#include <optional>

namespace {
std::optional<QDateTime> fixedNow;
}

namespace Clock {

QDateTime now() {
    return fixedNow ? *fixedNow : QDateTime::currentDateTime();
}

TDateTime nowDateTime() {
    return DateTime::local(now());
}

void setFixed(const QDateTime& moment) {
    fixedNow = moment;
}

void advance(qint64 msecs) {
    if (fixedNow)
        fixedNow = fixedNow->addMSecs(msecs);
}

void useSystemTime() {
    fixedNow.reset();
}

} // namespace Clock
