/*
 * Prepares one statement on the data module's connection and reruns it for each row under a
 * lock-wait watch; a failure is thrown together with whether the watch expired.
 */
#include "data/PreparedChange.h"

#include "data/ChangeFailure.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"

#include <QSqlError>

PreparedChange::PreparedChange(const QString& sql)
    : m_query(dmData->Connection()), m_watch(dmData->Connection()) {
    if (!m_query.prepare(sql))
        throw EDatabaseError(EngineErrorText(m_query.lastError()));
}

void PreparedChange::run(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_watch.exec(m_query))
        ThrowChangeFailure(m_query, m_watch.expired());
}
