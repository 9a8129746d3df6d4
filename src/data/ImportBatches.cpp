/*
 * Lists the import batches with the current count and summed length of their timesheet rows, and
 * removes a batch with its rows. Remove holds one transaction across its checks and deletes, and
 * refuses with EImportRefused when the batch is gone or any of its rows is billed. Listeners hear
 * of the TIMESHEET change only after Commit.
 */
#include "data/ImportBatches.h"

#include "data/EImportRefused.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace ImportBatches {

// A length is a moment after day 0: the difference is its length in days.
QList<Batch> List() {
    QList<Batch> batches;
    dmData->run(QStringLiteral("SELECT B.IB_PK, B.IB_CREATEDATE, B.IB_FILENAME, B.IB_FORMAT, "
                               "COUNT(T.TS_PK), SUM(T.TS_DURATION - CAST('1899-12-30' AS "
                               "TIMESTAMP)) FROM IMPORTBATCH B LEFT JOIN TIMESHEET T ON "
                               "T.TS_IMPORTBATCH = B.IB_PK GROUP BY B.IB_PK, B.IB_CREATEDATE, "
                               "B.IB_FILENAME, B.IB_FORMAT ORDER BY B.IB_CREATEDATE DESC, B.IB_PK"),
                {}, [&batches](const QSqlQuery& r) {
                    batches << Batch{
                        r.value(0).toString(),   r.value(1).toDateTime(),
                        r.value(2).toString(),   r.value(3).toString(),
                        r.value(4).toLongLong(), Duration::fromDays(r.value(5).toDouble())};
                });
    return batches;
}

void Remove(const QString& batchKey) {
    const QVariantMap key{{QStringLiteral("BATCH"), batchKey}};
    TDataTransaction transaction(dmData->Connection());
    // A false result from run here is taken to mean the batch no longer exists, and the removal is
    // refused before anything is deleted.
    if (!dmData->run(QStringLiteral("SELECT 1 FROM IMPORTBATCH WHERE IB_PK = :BATCH"), key))
        throw EImportRefused(
            QCoreApplication::translate("ImportBatches", "The import was removed already."));
    qint64 billed = 0;
    dmData->run(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_IMPORTBATCH = :BATCH AND "
                               "TS_INVOICE IS NOT NULL"),
                key, [&billed](const QSqlQuery& row) { billed = row.value(0).toLongLong(); });
    if (billed > 0)
        throw EImportRefused(
            QCoreApplication::translate("ImportBatches",
                                        "The import was not removed: invoices bill %n of its "
                                        "rows. Cancel or credit those invoices first.",
                                        nullptr, int(billed)));
    // The rows go before their batch, and both deletes follow the checks inside the same
    // transaction.
    dmData->run(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_IMPORTBATCH = :BATCH"), key);
    dmData->run(QStringLiteral("DELETE FROM IMPORTBATCH WHERE IB_PK = :BATCH"), key);
    transaction.Commit();
    dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
}

} // namespace ImportBatches
