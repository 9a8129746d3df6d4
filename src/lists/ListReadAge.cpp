#include "lists/ListReadAge.h"

#include "platform/Clock.h"

namespace {

constexpr qint64 FreshFor = 60 * 1000;

} // namespace

void ListReadAge::MarkRead() {
    m_readAt = Clock::now().toMSecsSinceEpoch();
}

// The wall clock, not the awake one: a machine that slept for an hour missed
// an hour of other people's changes.
bool ListReadAge::Stale() const {
    return m_readAt >= 0 && Clock::now().toMSecsSinceEpoch() - m_readAt > FreshFor;
}
