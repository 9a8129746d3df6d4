#include "dataset/ERecordConflict.h"

#include <QStringList>

namespace {

QString detailsOf(ERecordConflict::Reason reason, const QString& changedAt,
                  const QString& changedBy) {
    switch (reason) {
    case ERecordConflict::Reason::Deleted:
        return QStringLiteral("it has been deleted");
    case ERecordConflict::Reason::Held:
        return QStringLiteral("it is being saved elsewhere at this moment");
    case ERecordConflict::Reason::Changed:
        break;
    }
    QStringList known;
    if (!changedBy.isEmpty())
        known << QStringLiteral("by %1").arg(changedBy);
    if (!changedAt.isEmpty())
        known << QStringLiteral("at %1").arg(changedAt);
    return known.join(QLatin1Char(' '));
}

QString messageOf(const QString& details) {
    return details.isEmpty()
               ? QStringLiteral("This record was changed by someone else since you opened it.")
               : QStringLiteral("This record was changed by someone else (%1) since you opened it.")
                     .arg(details);
}

} // namespace

ERecordConflict::ERecordConflict(Reason reason, const QString& changedAt, const QString& changedBy,
                                 const QVariant& currentStamp)
    : EDatabaseError(messageOf(detailsOf(reason, changedAt, changedBy))), m_reason(reason),
      m_currentStamp(currentStamp) {}
