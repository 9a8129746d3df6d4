#include "data/ImportBatches.h"

#include "data/EImportRefused.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace ImportBatches {

void Remove(const QString& batchKey) {
    const QVariantMap key{{QStringLiteral("BATCH"), batchKey}};
    TDataTransaction transaction(dmData->Connection());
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
    dmData->run(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_IMPORTBATCH = :BATCH"), key);
    dmData->run(QStringLiteral("DELETE FROM IMPORTBATCH WHERE IB_PK = :BATCH"), key);
    transaction.Commit();
    dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
}

} // namespace ImportBatches
