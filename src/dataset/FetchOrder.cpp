/*
 * Chooses how a statement's rows are read and then orders them here. choose keeps the statement as
 * it is unless every ORDER BY key is a described field that is not a memo or blob. In that case
 * the order is dropped from the statement and the keys are kept as column indexes. settle is
 * called as rows arrive. It splits the new rows into runs that agree on the keys the engine
 * already ordered, and orderRun stably sorts each run by the remaining keys.
 */
#include "dataset/FetchOrder.h"

#include "dataset/FirebirdSelect.h"
#include "dataset/StatementOrder.h"

#include <algorithm>
#include <numeric>

FetchOrder FetchOrder::choose(const QSqlDatabase& db, const QString& sql) {
    FetchOrder asItIs;
    asItIs.m_statement = sql;
    const StatementOrder order = StatementOrder::split(sql);
    if (order.keys.isEmpty())
        return asItIs;
    const QString byFirstKey = order.orderedBy(1);
    // Describing the statement ordered by its first key alone gives both the columns to match the
    // keys against and the plan that tells whether an index yields that order.
    const FirebirdSelect::Description description = FirebirdSelect::describe(db, byFirstKey);
    FetchOrder here;
    for (const StatementOrder::Key& key : order.keys) {
        const auto field = std::find_if(
            description.fields.cbegin(), description.fields.cend(),
            [&](const TField& f) { return f.name.compare(key.field, Qt::CaseInsensitive) == 0; });
        // Texts of blobs are ordered by the engine's rules for them alone.
        if (field == description.fields.cend() || field->type == FieldType::Memo ||
            field->type == FieldType::Blob)
            return asItIs;
        here.m_keys << std::make_pair(int(field - description.fields.cbegin()), key.descending);
    }
    // m_engineKeys stays 0, so the full statement comes back unordered and settle orders every key
    // here.
    here.m_statement = order.orderedBy(0);
    // A plan without a sort walks an index.
    if (!description.plan.contains(QLatin1String("SORT")))
        here.m_firstRows = byFirstKey;
    return here;
}

bool FetchOrder::sameRun(const DatasetRowStore& rows, int a, int b, int engineKeys) const {
    for (int k = 0; k < engineKeys; ++k) {
        if (rows.compare(a, b, m_keys[k].first) != 0)
            return false;
    }
    return true;
}

void FetchOrder::orderRun(DatasetRowStore& rows, int first, int end, int engineKeys) const {
    QList<int> order(end - first);
    std::iota(order.begin(), order.end(), first);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (qsizetype k = engineKeys; k < m_keys.size(); ++k) {
            const auto& [column, descending] = m_keys[k];
            const int c = rows.compare(a, b, column);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        // Rows that are equal on every key keep the order they were read in.
        return false;
    });
    // Rows that are already in order are not moved.
    if (!std::is_sorted(order.cbegin(), order.cend()))
        rows.reorder(first, order);
}

int FetchOrder::settle(DatasetRowStore& rows, int from, bool done, int engineKeys) const {
    const int end = rows.rowCount();
    // This side has no keys left to order, so every row read is already in place.
    if (m_keys.size() <= engineKeys)
        return end;
    // The last run may go on in the rows still to come.
    int settled = end;
    if (!done) {
        // With no key ordered by the engine, a row still to come may belong anywhere, so nothing
        // settles before the end.
        if (engineKeys == 0)
            return from;
        // Example: with from 0, first keys A A B B and more rows to come, settled starts at 3,
        // moves back to 2 and stops there because rows 1 and 2 differ. Only the A run is ordered,
        // and the B run waits.
        settled = std::max(from, end - 1);
        while (settled > from && sameRun(rows, settled - 1, settled, engineKeys))
            --settled;
    }
    // When done with no engine keys, sameRun is always true, so the whole range from `from` on is
    // one run and is sorted at once.
    for (int first = from; first < settled;) {
        int next = first + 1;
        while (next < settled && sameRun(rows, first, next, engineKeys))
            ++next;
        if (next - first > 1)
            orderRun(rows, first, next, engineKeys);
        first = next;
    }
    return settled;
}
