#include "lists/WeekRowsKept.h"

#include "base/TConfigStore.h"

namespace {

const QString Section = QStringLiteral("WeekRows");

QString nameOf(QDate first) {
    return QStringLiteral("Week") + first.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

namespace WeekRowsKept {

QStringList Keys(QDate first) {
    const TConfigStore store(TConfigStore::MainFormFileName());
    return store.ReadString(Section, nameOf(first))
        .value_or(QString())
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool Save(QDate first, const QStringList& keys) {
    TConfigStore store(TConfigStore::MainFormFileName());
    store.WriteString(Section, nameOf(first), keys.join(QLatin1Char(',')));
    return store.Save();
}

} // namespace WeekRowsKept
