/*
 * Builds a JoinPlan from a SELECT that joins one table to others, or gives none. It splits the
 * statement and describes the whole statement and each table alone, then checks that the tables'
 * columns, laid end to end, match the statement's by name and type. Each WHERE condition goes to
 * the one table whose columns it names. Each join must compare a column of its own table with one
 * of the first table, either both integers or both texts in the same byte-compared character set.
 * Any failed check gives none.
 */
#include "dataset/JoinPlan.h"

#include "dataset/FirebirdSelect.h"
#include "dataset/StatementJoins.h"

#include <QHash>
#include <QSet>

namespace {

// Where a column name is found: the index of its table, or Ambiguous.
constexpr int Ambiguous = -1;

// The character set of a table's column whose texts compare byte for byte:
// none for another collation than its set's own, or for OCTETS, which pads
// with zero bytes, not blanks.
std::optional<qint64> byteCharacterSet(const QSqlDatabase& db, const TField& field) {
    // The collation falls back from the column's own, to its domain's, to 0; the character set is
    // the domain's.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), F.RDB$CHARACTER_SET_ID "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :RELATION AND RF.RDB$FIELD_NAME = :FIELD");
    const DatasetRowStore rows = FirebirdSelect(db, sql,
                                                {{QStringLiteral("RELATION"), field.originTable},
                                                 {QStringLiteral("FIELD"), field.originColumn}})
                                     .readRows();
    constexpr qint64 Octets = 1;
    // None when the column is not found exactly once, has a collation other than 0, or is in the
    // set named Octets.
    if (rows.rowCount() != 1 || rows.value(0, 0).toLongLong() != 0 ||
        rows.value(0, 1).toLongLong() == Octets)
        return std::nullopt;
    return rows.value(0, 1).toLongLong();
}

// Only integers with integers, or texts with texts of the same byte-compared set, can be joined;
// every other type pair is refused.
bool joinable(const QSqlDatabase& db, const TField& a, const TField& b) {
    if (a.type != b.type)
        return false;
    if (a.type == FieldType::Integer)
        return true;
    if (a.type != FieldType::String)
        return false;
    // Texts of two sets would be converted, or fail to be, before they compare.
    const std::optional<qint64> set = byteCharacterSet(db, a);
    // A side with no byte-compared set fails, and b's set is read only when a's exists.
    return set && set == byteCharacterSet(db, b);
}

QString withConditions(const QString& table, const QStringList& conditions) {
    // For example, table T with conditions A=1 and B<2 gives "SELECT * FROM T WHERE (A=1) AND
    // (B<2)"; the parentheses keep an OR inside one condition from spanning the others.
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE (") + conditions.join(QLatin1String(") AND (")) +
               QLatin1Char(')');
    return sql;
}

} // namespace

std::optional<JoinPlan> JoinPlan::make(const QSqlDatabase& db, const QString& sql) {
    const std::optional<StatementJoins> parts = StatementJoins::split(sql);
    // A statement that does not split, or that joins nothing, has no plan.
    if (!parts || parts->joins.isEmpty())
        return std::nullopt;
    // Index 0 is the first table; index t holds the table of join t-1.
    QStringList tables{parts->table};
    for (const StatementJoins::Join& join : parts->joins)
        tables << join.table;

    JoinPlan plan;
    plan.fields = FirebirdSelect::describe(db, sql).fields;
    QList<QList<TField>> tableFields;
    QList<TField> layout;
    QHash<QString, int> owner;
    for (int t = 0; t < tables.size(); ++t) {
        tableFields
            << FirebirdSelect::describe(db, QStringLiteral("SELECT * FROM ") + tables[t]).fields;
        for (const TField& field : std::as_const(tableFields[t])) {
            layout << field;
            const QString name = field.name.toUpper();
            // Names are upper-cased; a name found in a second table becomes Ambiguous and stays
            // so. For example, ID in tables 0 and 1 maps to -1.
            owner.insert(name, owner.contains(name) ? Ambiguous : t);
        }
    }
    // The statement must give every column of every table in table order; names compare case for
    // case here.
    if (layout.size() != plan.fields.size())
        return std::nullopt;
    for (int i = 0; i < layout.size(); ++i) {
        if (layout[i].name != plan.fields[i].name || layout[i].type != plan.fields[i].type)
            return std::nullopt;
    }

    QList<QStringList> conditions(tables.size());
    for (const StatementJoins::Condition& condition : parts->conditions) {
        QSet<int> named;
        // Names that no table has are skipped.
        for (const QString& name : condition.names) {
            if (owner.contains(name))
                named << owner.value(name);
        }
        // A condition spanning two tables, or naming an ambiguous column, cannot be given to one
        // table alone.
        if (named.size() > 1 || named.contains(Ambiguous))
            return std::nullopt;
        // A condition naming no known column goes to the first table.
        conditions[named.isEmpty() ? 0 : *named.cbegin()] << condition.text;
    }

    // Names here have already passed owner, whose keys are upper-case, so the match is found.
    const auto columnOf = [&](int table, const QString& name) {
        for (int i = 0; i < tableFields[table].size(); ++i) {
            if (tableFields[table][i].name.toUpper() == name)
                return i;
        }
        return -1;
    };
    // The first table's row is the front of the statement's row, so its column count marks where
    // joined columns start.
    plan.main = {withConditions(tables[0], conditions[0]), int(tableFields[0].size())};
    for (int t = 1; t < tables.size(); ++t) {
        const StatementJoins::Join& join = parts->joins[t - 1];
        // Either side of the join may hold the joined table's key. A name that no table has
        // defaults to Ambiguous and so fails both tests.
        const bool keyLeft =
            owner.value(join.left, Ambiguous) == t && owner.value(join.right, Ambiguous) == 0;
        const bool keyRight =
            owner.value(join.right, Ambiguous) == t && owner.value(join.left, Ambiguous) == 0;
        if (!keyLeft && !keyRight)
            return std::nullopt;
        // The join key and the first table's key are taken from whichever side matched.
        Table table{withConditions(tables[t], conditions[t]), int(tableFields[t].size()),
                    columnOf(t, keyLeft ? join.left : join.right),
                    columnOf(0, keyLeft ? join.right : join.left)};
        if (!joinable(db, tableFields[t][table.key], tableFields[0][table.mainKey]))
            return std::nullopt;
        plan.joined << table;
    }
    return plan;
}
