#include "data/LengthColumnsUpgrade.h"

namespace {

// The engine's codes for a column's type.
constexpr int TimeType = 13;

// Each length column and the column it follows.
const std::pair<const char*, const char*> LengthColumns[] = {{"TS_DURATION", "TS_ENDTIME"},
                                                             {"TS_PAUSE", "TS_DURATION"}};

// Where a column's converted values wait while the time column still exists.
QString staging(const QString& column) {
    return column + QStringLiteral("_NEW");
}

} // namespace

LengthColumnsUpgrade::LengthColumnsUpgrade(Query query) : m_query(std::move(query)) {}

LengthColumnsUpgrade::Columns LengthColumnsUpgrade::columns() const {
    Columns read;
    for (const QVariantList& row : m_query(QStringLiteral(
             "SELECT TRIM(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS r "
             "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
             "WHERE r.RDB$RELATION_NAME = 'TIMESHEET' ORDER BY r.RDB$FIELD_POSITION"))) {
        read.order << row.value(0).toString();
        read.types.insert(read.order.last(), row.value(1).toInt());
    }
    return read;
}

int LengthColumnsUpgrade::Columns::typeOf(const QString& column) const {
    return types.value(column);
}

bool LengthColumnsUpgrade::Columns::inPlace(const QString& column, const QString& before) const {
    const qsizetype at = order.indexOf(column);
    return at > 0 && order[at - 1] == before;
}

int LengthColumnsUpgrade::positionOf(const QString& column) const {
    const QList<QVariantList> rows =
        m_query(QStringLiteral("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS "
                               "WHERE RDB$RELATION_NAME = 'TIMESHEET' AND RDB$FIELD_NAME = '%1'")
                    .arg(column));
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

bool LengthColumnsUpgrade::Needed() const {
    // One look at the table: this runs at every start.
    const Columns now = columns();
    for (const auto& [column, before] : LengthColumns) {
        const QString name = QLatin1String(column);
        if (now.typeOf(name) == TimeType || now.typeOf(staging(name)) != 0 ||
            !now.inPlace(name, QLatin1String(before)))
            return true;
    }
    return false;
}

void LengthColumnsUpgrade::Apply() const {
    for (const auto& [column, before] : LengthColumns)
        convert(QLatin1String(column), QLatin1String(before));
}

void LengthColumnsUpgrade::convert(const QString& column, const QString& before) const {
    const QString next = staging(column);
    if (columns().typeOf(column) == TimeType) {
        if (columns().typeOf(next) == 0)
            m_query(QStringLiteral("ALTER TABLE TIMESHEET ADD %1 TIMESTAMP").arg(next));
        // A date plus a time of day is that moment: the length after day 0.
        m_query(
            QStringLiteral("UPDATE TIMESHEET SET %1 = DATE '1899-12-30' + %2").arg(next, column));
        m_query(QStringLiteral("ALTER TABLE TIMESHEET DROP %1").arg(column));
    }
    if (columns().typeOf(next) != 0)
        m_query(QStringLiteral("ALTER TABLE TIMESHEET ALTER %1 TO %2").arg(next, column));
    // A run cut short after the rename left the column last.
    if (columns().inPlace(column, before))
        return;
    // Positions count from 1 here and from 0 in the catalogue.
    m_query(QStringLiteral("ALTER TABLE TIMESHEET ALTER %1 POSITION %2")
                .arg(column)
                .arg(positionOf(before) + 2));
}
