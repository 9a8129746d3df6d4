#include "dataset/JoinedSelect.h"

#include "dataset/DatabaseError.h"
#include "dataset/FirebirdSelect.h"
#include "dataset/ReadSnapshot.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// A key as the engine compares it: an integer by its value, a text without
// the blanks that pad it. Null when the cell is null, which matches nothing.
// The bytes are not copied: `buffer` holds an integer's.
QByteArray keyOf(const DatasetRowStore& rows, int row, int column, qint64& buffer) {
    if (rows.isNull(row, column))
        return QByteArray();
    if (rows.fields()[column].type == FieldType::Integer) {
        buffer = rows.integer(row, column);
        return QByteArray::fromRawData(reinterpret_cast<const char*>(&buffer), sizeof buffer);
    }
    const QByteArray text = rows.bytes(row, column);
    qsizetype size = text.size();
    while (size > 0 && text[size - 1] == ' ')
        --size;
    return QByteArray::fromRawData(text.constData(), size);
}

std::unique_ptr<FirebirdSelect> select(const QSqlDatabase& db, const QString& sql,
                                       const QVariantMap& params,
                                       const std::shared_ptr<ReadSnapshot>& snapshot) {
    return std::make_unique<FirebirdSelect>(db, sql, params, FirebirdSelect::Blobs::Deferred,
                                            snapshot);
}

// What is left of maxMSecs (none: no limit).
int remaining(const QElapsedTimer& timer, int maxMSecs) {
    return maxMSecs < 0 ? -1 : std::max(0, maxMSecs - int(timer.elapsed()));
}

} // namespace

std::unique_ptr<RowReader> JoinedSelect::open(const QSqlDatabase& db, const QString& sql,
                                              const QVariantMap& params,
                                              std::shared_ptr<ReadSnapshot> snapshot) {
    if (!snapshot)
        snapshot = ReadSnapshot::begin(db);
    // Whatever fails in the tables read apart is the engine's to tell about
    // the statement as it is.
    try {
        if (const std::optional<JoinPlan> plan = JoinPlan::make(db, sql))
            return std::unique_ptr<RowReader>(new JoinedSelect(db, sql, params, *plan, snapshot));
    } catch (const EDatabaseError&) {
    }
    return select(db, sql, params, snapshot);
}

JoinedSelect::JoinedSelect(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                           const JoinPlan& plan, std::shared_ptr<ReadSnapshot> snapshot)
    : m_connection(db.connectionName()), m_sql(sql), m_params(params),
      m_snapshot(std::move(snapshot)), m_fields(plan.fields),
      m_main(select(db, plan.main.statement, params, m_snapshot)) {
    int column = plan.main.columns;
    for (const JoinPlan::Table& table : plan.joined) {
        Joined joined;
        joined.plan = table;
        joined.firstColumn = column;
        joined.select = select(db, table.statement, params, m_snapshot);
        joined.rows = joined.select->emptyRows();
        joined.poolMaps.resize(std::size_t(table.columns));
        column += table.columns;
        m_joined.push_back(std::move(joined));
    }
}

JoinedSelect::~JoinedSelect() = default;

DatasetRowStore JoinedSelect::emptyRows() const {
    return FirebirdSelect::deferredRows(m_fields, m_connection);
}

bool JoinedSelect::readRows(DatasetRowStore& rows, int maxMSecs, int maxRows) {
    QElapsedTimer timer;
    timer.start();
    for (; !m_readWhole && m_joinedRead < m_joined.size(); ++m_joinedRead) {
        Joined& joined = m_joined[m_joinedRead];
        try {
            if (!joined.select->readRows(joined.rows, remaining(timer, maxMSecs)))
                return false;
            m_readWhole = !findRowsByKey(joined);
        } catch (const EDatabaseError&) {
            // The engine reads only the joined rows that rows of the first
            // table name: one that no row names may fail here alone.
            m_readWhole = true;
        }
        joined.select.reset();
    }
    if (m_readWhole) {
        // Made again at the next call when it fails.
        if (!m_whole) {
            m_whole =
                select(QSqlDatabase::database(m_connection, false), m_sql, m_params, m_snapshot);
            m_joined.clear();
            m_main.reset();
        }
        return m_whole->readRows(rows, remaining(timer, maxMSecs), maxRows);
    }
    const int from = rows.rowCount();
    try {
        const bool done = m_main->readRows(rows, remaining(timer, maxMSecs), maxRows);
        joinRows(rows, from);
        return done;
    } catch (const EDatabaseError&) {
        // The rows read before the error stay, whole, as the engine's would.
        joinRows(rows, from);
        throw;
    }
}

bool JoinedSelect::findRowsByKey(Joined& joined) {
    joined.rows.squeeze();
    joined.rowByKey.reserve(joined.rows.rowCount());
    qint64 buffer = 0;
    for (int row = 0; row < joined.rows.rowCount(); ++row) {
        const QByteArray key = keyOf(joined.rows, row, joined.plan.key, buffer);
        if (key.isNull())
            continue;
        // The key is copied: it is kept.
        const QByteArray kept(key.constData(), key.size());
        if (joined.rowByKey.contains(kept))
            return false;
        joined.rowByKey.insert(kept, row);
    }
    return true;
}

// The rows from `from` on get the joined tables' columns; those that miss a
// joined row go.
void JoinedSelect::joinRows(DatasetRowStore& rows, int from) {
    const int end = rows.rowCount();
    QList<int> kept;
    kept.reserve(end - from);
    std::vector<int> matches(m_joined.size());
    qint64 buffer = 0;
    for (int row = from; row < end; ++row) {
        bool matched = true;
        for (std::size_t j = 0; matched && j < m_joined.size(); ++j) {
            const Joined& joined = m_joined[j];
            const QByteArray key = keyOf(rows, row, joined.plan.mainKey, buffer);
            matches[j] = key.isNull() ? -1 : joined.rowByKey.value(key, -1);
            matched = matches[j] >= 0;
        }
        if (!matched)
            continue;
        for (std::size_t j = 0; j < m_joined.size(); ++j) {
            Joined& joined = m_joined[j];
            for (int c = 0; c < joined.plan.columns; ++c)
                rows.copyCell(row, joined.firstColumn + c, joined.rows, matches[j], c,
                              joined.poolMaps[std::size_t(c)]);
        }
        kept << row;
    }
    if (kept.size() == end - from)
        return;
    rows.reorder(from, kept);
    rows.truncate(from + int(kept.size()));
}
