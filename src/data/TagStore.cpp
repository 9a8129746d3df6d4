/*
 * Reads and changes the shared TAGS table and the two link tables through dmData->run. Names are
 * compared with UPPER on both sides, so any letter case finds the same key. linksOf gives the link
 * table and its two columns for a kind of row, and the statements are built from those names.
 * Rename, Merge and Delete tell the timesheet and expense lists to reload afterwards. Of the calls
 * here, only Merge opens a transaction of its own.
 */
#include "data/TagStore.h"

#include "base/TagNames.h"
#include "data/TDataTransaction.h"
#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "dataset/RecordKey.h"
#include "platform/Clock.h"

#include <QSqlQuery>

namespace TagStore {

QString KeyOf(const QString& name) {
    QString key;
    // When rows come back the last one's key is kept; the unique index on UPPER(TG_NAME) leaves at
    // most one.
    dmData->run(QStringLiteral("SELECT TG_PK FROM TAGS WHERE UPPER(TG_NAME) = UPPER(:NAME)"),
                {{QStringLiteral("NAME"), name}},
                [&key](const QSqlQuery& row) { key = row.value(0).toString(); });
    return key;
}

namespace {

struct Links {
    QString table;
    QString rowColumn;
    QString tagColumn;
};

// Any value other than Timesheets gives the expense links.
Links linksOf(TaggedRows rows) {
    if (rows == TaggedRows::Timesheets)
        return {QStringLiteral("TIMESHEETTAG"), QStringLiteral("TT_TS"), QStringLiteral("TT_TG")};
    return {QStringLiteral("EXPENSETAG"), QStringLiteral("ET_EX"), QStringLiteral("ET_TG")};
}

QStringList names(const QString& sql, const QVariantMap& params = {}) {
    QStringList found;
    dmData->run(sql, params, [&found](const QSqlQuery& row) { found << row.value(0).toString(); });
    return found;
}

QString existingKey(const QString& name) {
    const QString key = KeyOf(name);
    if (key.isEmpty())
        throw EDatabaseError(QStringLiteral("There is no tag %1.").arg(name));
    return key;
}

QString checkedName(const QString& name) {
    // simplified also folds inner runs of whitespace to one space, so "a  b" is stored as "a b". A
    // comma is refused because the views join a row's tags with commas.
    const QString trimmed = name.simplified();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char(',')))
        throw EDatabaseError(
            QStringLiteral("A tag needs a name, without commas, which separate tags."));
    if (trimmed.size() > TagNames::MaxLength)
        throw EDatabaseError(QStringLiteral("The tag %1 is longer than %2 characters.")
                                 .arg(trimmed)
                                 .arg(TagNames::MaxLength));
    return trimmed;
}

QString madeKey(const QString& name) {
    // An existing tag keeps its first spelling, and the name is checked only when a new tag is
    // made.
    const QString found = KeyOf(name);
    if (!found.isEmpty())
        return found;
    const QString key = NewRecordKey();
    dmData->run(QStringLiteral("INSERT INTO TAGS (TG_PK, TG_NAME, TG_CREATEDATE) "
                               "VALUES (:TG_PK, :TG_NAME, :NOW)"),
                {{QStringLiteral("TG_PK"), key},
                 {QStringLiteral("TG_NAME"), checkedName(name)},
                 {QStringLiteral("NOW"), Clock::now()}});
    return key;
}

void tellRowsChanged() {
    dmData->TellRecordsChanged(QStringLiteral("TIMESHEET"));
    dmData->TellRecordsChanged(QStringLiteral("EXPENSES"));
}

} // namespace

QStringList All() {
    return names(QStringLiteral("SELECT TG_NAME FROM TAGS ORDER BY UPPER(TG_NAME)"));
}

QStringList Of(TaggedRows rows, const QString& rowKey) {
    const Links links = linksOf(rows);
    return names(QStringLiteral("SELECT g.TG_NAME FROM %1 l JOIN TAGS g ON g.TG_PK = l.%2 "
                                "WHERE l.%3 = :ROWKEY ORDER BY UPPER(g.TG_NAME)")
                     .arg(links.table, links.tagColumn, links.rowColumn),
                 {{QStringLiteral("ROWKEY"), rowKey}});
}

QStringList KeysMaking(const QStringList& names) {
    QStringList keys;
    // The keys come in the order Unique gives the names; each name costs one lookup, plus one
    // insert when it is new.
    for (const QString& name : TagNames::Unique(names))
        keys << madeKey(name);
    return keys;
}

void Set(TaggedRows rows, const QString& rowKey, const QStringList& tagNames) {
    const Links links = linksOf(rows);
    // Keys are made before the old links go, so a name refused by checkedName throws while the
    // row's links are still as they were.
    const QStringList keys = KeysMaking(tagNames);
    dmData->run(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :ROWKEY").arg(links.table, links.rowColumn),
        {{QStringLiteral("ROWKEY"), rowKey}});
    for (const QString& key : std::as_const(keys))
        dmData->run(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:ROWKEY, :TAGKEY)")
                        .arg(links.table, links.rowColumn, links.tagColumn),
                    {{QStringLiteral("ROWKEY"), rowKey}, {QStringLiteral("TAGKEY"), key}});
}

void Rename(const QString& name, const QString& newName) {
    const QString key = existingKey(name);
    const QString checked = checkedName(newName);
    // The new name is looked up in any case, so a rename may change only a tag's letter case. For
    // example, "work" to "Work" finds its own key and is allowed.
    const QString other = KeyOf(checked);
    if (!other.isEmpty() && other != key)
        throw EDatabaseError(
            QStringLiteral("There is a tag %1 already: merge the two tags instead.").arg(checked));
    dmData->run(QStringLiteral("UPDATE TAGS SET TG_NAME = :TG_NAME WHERE TG_PK = :TG_PK"),
                {{QStringLiteral("TG_NAME"), checked}, {QStringLiteral("TG_PK"), key}});
    tellRowsChanged();
}

void Merge(const QString& name, const QString& into) {
    const QString from = existingKey(name);
    const QString to = existingKey(into);
    // Merging a tag into itself does nothing, also when the two names differ only in letter case.
    if (from == to)
        return;
    // Both link tables and the delete commit together; a throw before Commit lets the destructor
    // roll them all back.
    TDataTransaction transaction(dmData->Connection());
    // A row holding both keeps the one link it has to the tag merged into.
    for (const TaggedRows rows : {TaggedRows::Timesheets, TaggedRows::Expenses}) {
        const Links links = linksOf(rows);
        // NOT EXISTS skips a row that already carries the target tag, since a second link would
        // break the link table's primary key. That row's link to the old tag goes with the tag's
        // delete, through ON DELETE CASCADE.
        dmData->run(QStringLiteral("UPDATE %1 l SET %2 = :TO WHERE l.%2 = :FROM AND NOT EXISTS "
                                   "(SELECT 1 FROM %1 o WHERE o.%3 = l.%3 AND o.%2 = :TOAGAIN)")
                        .arg(links.table, links.tagColumn, links.rowColumn),
                    {{QStringLiteral("TO"), to},
                     {QStringLiteral("FROM"), from},
                     {QStringLiteral("TOAGAIN"), to}});
    }
    dmData->run(QStringLiteral("DELETE FROM TAGS WHERE TG_PK = :TG_PK"),
                {{QStringLiteral("TG_PK"), from}});
    transaction.Commit();
    tellRowsChanged();
}

void Delete(const QString& name) {
    // The links to the tag go with it, through the link tables' ON DELETE CASCADE.
    dmData->run(QStringLiteral("DELETE FROM TAGS WHERE TG_PK = :TG_PK"),
                {{QStringLiteral("TG_PK"), existingKey(name)}});
    tellRowsChanged();
}

} // namespace TagStore
