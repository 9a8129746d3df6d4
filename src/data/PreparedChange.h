#pragma once

#include "dataset/LockWaitWatch.h"

#include <QSqlQuery>
#include <QVariantList>

// A change prepared once and run for each of many rows, each run as the data
// module runs a change (its wait for rows others hold bounded, its failure
// thrown) in the caller's transaction: a year of another tracker's rows is
// a hundred thousand, too many to prepare a statement and start a watcher for each.
class PreparedChange {
public:
    // Throws EDatabaseError when the statement cannot be prepared.
    explicit PreparedChange(const QString& sql);

    // Binds the values to the statement's `?` in order and runs it. Throws
    // ERecordConflict or EDatabaseError.
    void run(const QVariantList& values);

private:
    QSqlQuery m_query;
    LockWaitWatch m_watch;
};
