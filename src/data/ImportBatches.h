#pragma once

#include <QString>

// The imports made, each a batch of timesheet rows.
namespace ImportBatches {

// Deletes the batch's rows and the batch, in one transaction. Refused with
// EImportRefused, nothing deleted, when an invoice bills any of its rows: the
// invoice would lose the work it was issued for. The clients, projects and
// categories the import made stay.
void Remove(const QString& batchKey);

} // namespace ImportBatches
