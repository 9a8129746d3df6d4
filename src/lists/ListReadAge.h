#pragma once

#include <QtGlobal>

// How long ago a list read its rows: a list shown again after a while reads
// them again, for others may have changed them meanwhile.
class ListReadAge {
public:
    void MarkRead();
    // Read once, and longer ago than a list may be shown without reading again.
    bool Stale() const;

private:
    qint64 m_readAt = -1; // milliseconds since the epoch; -1 before the first read
};
