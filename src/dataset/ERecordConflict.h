#pragma once

#include "dataset/DatabaseError.h"

#include <QVariant>

// A change refused because someone else was first: the row was changed or
// deleted since it was read, or another connection holds it longer than a
// statement may wait.
class ERecordConflict : public EDatabaseError {
public:
    enum class Reason { Changed, Deleted, Held };

    // For a changed row, when it was saved and whose it is, as far as the table keeps them.
    ERecordConflict(Reason reason, const QString& changedAt = {}, const QString& owner = {},
                    const QVariant& currentStamp = {});

    Reason reason() const { return m_reason; }
    // The row's update stamp as it is now, for an edit that goes on over the change.
    QVariant currentStamp() const { return m_currentStamp; }

private:
    Reason m_reason;
    QVariant m_currentStamp;
};
