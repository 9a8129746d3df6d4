/*
 * Builds a conflict's message from its reason: a deleted or held row gets a fixed phrase, and a
 * changed row gets whatever parts the table could tell, which the message then carries in
 * parentheses.
 */
#include "dataset/ERecordConflict.h"

#include <QStringList>

namespace {

QString detailsOf(ERecordConflict::Reason reason, const QString& changedAt, const QString& owner) {
    switch (reason) {
    case ERecordConflict::Reason::Deleted:
        return QStringLiteral("it has been deleted");
    case ERecordConflict::Reason::Held:
        return QStringLiteral("it is being saved elsewhere at this moment");
    case ERecordConflict::Reason::Changed:
        break;
    }
    // Each part is added only when it is known. With both, the details read "saved at T; O's
    // record"; with neither, they are empty and messageOf gives the message without parentheses.
    QStringList known;
    if (!changedAt.isEmpty())
        known << QStringLiteral("saved at %1").arg(changedAt);
    if (!owner.isEmpty())
        known << QStringLiteral("%1's record").arg(owner);
    return known.join(QLatin1String("; "));
}

QString messageOf(const QString& details) {
    return details.isEmpty()
               ? QStringLiteral("This record was changed by someone else since you opened it.")
               : QStringLiteral("This record was changed by someone else (%1) since you opened it.")
                     .arg(details);
}

} // namespace

ERecordConflict::ERecordConflict(Reason reason, const QString& changedAt, const QString& owner,
                                 const QVariant& currentStamp)
    : EDatabaseError(messageOf(detailsOf(reason, changedAt, owner))), m_reason(reason),
      m_currentStamp(currentStamp) {}
