#include "support/RecordDialogFixture.h"

#include "platform/Clock.h"

RecordDialogFixture::RecordDialogFixture(const QDateTime& now) {
    Clock::setFixed(now);
}

RecordDialogFixture::~RecordDialogFixture() {
    Clock::useSystemTime();
}
