#include "dataset/TextColumnLimits.h"

#include "dataset/FirebirdSelect.h"

#include <QHash>
#include <QSqlDriver>

#include <algorithm>
#include <memory>

namespace {

// Text and varying text; the character sets without characters of their own.
const QString DescribeTextColumns = QStringLiteral(
    "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, F.RDB$CHARACTER_LENGTH,\r\n"
    "  F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_SET_ID, CS.RDB$BYTES_PER_CHARACTER\r\n"
    "FROM RDB$RELATION_FIELDS RF\r\n"
    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE\r\n"
    "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID\r\n"
    "WHERE F.RDB$FIELD_TYPE IN (14, 37) AND COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0\r\n");
constexpr int CharacterSetNone = 0;
constexpr int CharacterSetOctets = 1;

const char* const CacheProperty = "quorvaneTextColumnLimits";

struct Limits {
    QVariant attachment; // the engine's handle of the attachment they were read on
    QHash<QString, TextLimit> columns;
};
using SharedLimits = std::shared_ptr<const Limits>;

QString keyOf(const QString& table, const QString& column) {
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

// A column without a character set (also one from before character sets) holds bytes.
TextLimit limitOf(const QVariant& characters, int bytes, const QVariant& characterSet,
                  const QVariant& bytesPerCharacter) {
    const int set = characterSet.isNull() ? CharacterSetNone : characterSet.toInt();
    if (set == CharacterSetNone || set == CharacterSetOctets)
        return {bytes, TextLimit::Unit::Bytes};
    if (characters.toInt() > 0)
        return {characters.toInt(), TextLimit::Unit::Characters};
    return {bytes / std::max(1, bytesPerCharacter.toInt()), TextLimit::Unit::Characters};
}

SharedLimits readLimits(const QSqlDatabase& db) {
    auto limits = std::make_shared<Limits>();
    limits->attachment = db.driver()->handle();
    const DatasetRowStore rows = FirebirdSelect(db, DescribeTextColumns, {}).readRows();
    for (int row = 0; row < rows.rowCount(); ++row)
        limits->columns.insert(
            keyOf(rows.value(row, 0).toString().trimmed(), rows.value(row, 1).toString().trimmed()),
            limitOf(rows.value(row, 2), rows.value(row, 3).toInt(), rows.value(row, 4),
                    rows.value(row, 5)));
    return limits;
}

} // namespace

namespace TextColumnLimits {

TextLimit of(const QSqlDatabase& db, const QString& table, const QString& column) {
    if (table.isEmpty() || column.isEmpty() || !db.driver())
        return {};
    // Kept with the connection's driver, which ends with the connection.
    QSqlDriver* driver = db.driver();
    auto limits = driver->property(CacheProperty).value<SharedLimits>();
    if (!limits || limits->attachment != driver->handle()) {
        limits = readLimits(db);
        driver->setProperty(CacheProperty, QVariant::fromValue(limits));
    }
    return limits->columns.value(keyOf(table, column));
}

} // namespace TextColumnLimits
