#pragma once

#include "platform/Duration.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The imports made, each a batch of timesheet rows.
namespace ImportBatches {

struct Batch {
    QString key;
    QDateTime made;
    QString fileName;
    QString format;
    // The rows of it there are now, and their time.
    qint64 rows = 0;
    Duration worked;
};

// Every batch, the latest first.
QList<Batch> List();

// Deletes the batch's rows and the batch, in one transaction. Refused with
// EImportRefused, nothing deleted, when an invoice bills any of its rows: the
// invoice would lose the work it was issued for. The clients, projects and
// categories the import made stay.
void Remove(const QString& batchKey);

} // namespace ImportBatches
