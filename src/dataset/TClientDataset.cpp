/*
 * A dataset that holds a statement's rows in memory. open reads them all at once or, when fetching
 * on demand, reads a first part now and the rest in timer-driven slices. A visible list maps
 * positions, through the filter and the index or sort order, onto stored rows. An edit buffer and
 * a change log record inserts, edits and deletes until applyUpdates or writeUpdates sends them
 * through a DatasetUpdater. Each placed row gets an id from m_nextRowId that survives removals,
 * and the log refers to rows by id. m_rowsVersion goes up with each change to the stored rows,
 * which makes cached index orders rebuild.
 */
#include "dataset/TClientDataset.h"

#include "dataset/ConnectionRecovery.h"
#include "dataset/ConnectionSettings.h"
#include "dataset/DatabaseError.h"
#include "dataset/DatasetReader.h"
#include "dataset/DatasetUpdater.h"
#include "dataset/FirebirdSelect.h"
#include "dataset/JoinedSelect.h"
#include "dataset/ReadSnapshot.h"
#include "dataset/TextColumnLimits.h"

#include <QTimer>

#include <algorithm>

namespace {

// The first rows of a list come at once; the rest in slices short enough to
// keep the window answering.
constexpr int FirstSliceMSecs = 60;
constexpr int SliceMSecs = 30;
// Rows that come through an index before every row is read apart: a few screens.
constexpr int FirstRows = 150;

} // namespace

// The timer is single-shot with a zero interval, and each slice restarts it, so one slice runs per
// pass of the event loop while rows remain.
TClientDataset::TClientDataset(QObject* parent)
    : QObject(parent), m_connectionName(ConnectionSettings::ConnectionName),
      m_fetchTimer(new QTimer(this)) {
    m_fetchTimer->setSingleShot(true);
    m_fetchTimer->setInterval(0);
    connect(m_fetchTimer, &QTimer::timeout, this, &TClientDataset::fetchSlice);
}

TClientDataset::~TClientDataset() = default;

void TClientDataset::setConnectionName(const QString& name) {
    m_connectionName = name;
}

QSqlDatabase TClientDataset::database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void TClientDataset::setCommandText(const QString& sql) {
    m_sql = sql;
}

void TClientDataset::setParam(const QString& name, const QVariant& value) {
    m_params.insert(name, value);
}

void TClientDataset::setUpdateTable(const QString& table, const QString& keyField) {
    m_table = table;
    m_keyField = keyField;
}

// A read on a connection the server broke off runs once more when the
// connection opened again: reading changes nothing.
void TClientDataset::open() {
    if (active())
        return;
    ConnectionRecovery::MakeReady(database());
    try {
        openRows();
    } catch (const EDatabaseError& e) {
        if (!ConnectionRecovery::Recovered(database(), e))
            throw;
        // This second attempt is outside the try, so a second failure reaches the caller.
        openRows();
    }
}

// m_rowIds holds ids only for rows already in their places. Stored rows past its size have been
// read but are not shown yet, and placed counts the rows that have their places.
void TClientDataset::openRows() {
    m_cutShort = false;
    m_textLimits.clear();
    int placed = 0;
    m_rowIds.clear();
    if (m_fetchOnDemand) {
        m_fetchOrder = FetchOrder::choose(database(), m_sql);
        // An order over every row cannot be shown before every row is there.
        const bool ordered = !m_indexName.isEmpty() || !m_sortFields.isEmpty();
        try {
            // The first rows and every row, each table read apart, as the
            // database stood at one moment.
            const std::shared_ptr<ReadSnapshot> snapshot = ReadSnapshot::begin(database());
            // The first-rows statement shows a few rows quickly, while the full statement is read
            // separately into m_incoming.
            if (!ordered && !m_fetchOrder.firstRowsStatement().isEmpty()) {
                placed = readFirstRows(snapshot);
            } else {
                m_fetch =
                    JoinedSelect::open(database(), m_fetchOrder.statement(), m_params, snapshot);
                m_rows = m_fetch->emptyRows();
                placed = readSlice(ordered ? -1 : FirstSliceMSecs);
            }
        } catch (...) {
            m_fetch.reset();
            m_incoming.reset();
            m_rows = DatasetRowStore();
            throw;
        }
        if (m_fetch)
            m_fetchTimer->start();
    } else {
        DatasetRowStore rows = DatasetReader::read(database(), m_sql, m_params,
                                                   m_deferredBlobs ? FirebirdSelect::Blobs::Deferred
                                                                   : FirebirdSelect::Blobs::Eager);
        // The limits are added in field order, so textLimit can find them by field position. They
        // stay empty when no update table is set, and on the on-demand path.
        if (!m_table.isEmpty())
            for (const TField& field : rows.fields())
                m_textLimits << TextColumnLimits::of(database(), field.originTable,
                                                     field.originColumn);
        m_rows = std::move(rows);
        placed = m_rows.rowCount();
    }
    ++m_rowsVersion;
    // Placed rows get new ids in order; for example, 150 placed rows with m_nextRowId at 1000 get
    // ids 1000 to 1149.
    m_rowIds.resize(placed);
    for (int& id : m_rowIds)
        id = m_nextRowId++;
    m_log.clear();
    m_modified = false;
    setState(State::Browse);
    rebuildVisible(-1);
    emit afterOpen();
}

int TClientDataset::readFirstRows(const std::shared_ptr<ReadSnapshot>& snapshot) {
    FirebirdSelect first(database(), m_fetchOrder.firstRowsStatement(), m_params,
                         FirebirdSelect::Blobs::Deferred, snapshot);
    m_rows = first.emptyRows();
    // done means the first-rows statement ended within the limits. In that case every row came
    // through it and no full read is needed.
    const bool done = first.readRows(m_rows, FirstSliceMSecs, FirstRows);
    const int placed = m_fetchOrder.settleFirstRows(m_rows, 0, done);
    if (done) {
        m_rows.squeeze();
        return placed;
    }
    // The full statement reads on the same snapshot into m_incoming, while m_rows keeps showing
    // the first rows until takeIncomingRows swaps the two stores.
    m_fetch = JoinedSelect::open(database(), m_fetchOrder.statement(), m_params, snapshot);
    m_incoming = m_fetch->emptyRows();
    return placed;
}

void TClientDataset::close() {
    if (!active())
        return;
    // The timer stops before the reader is dropped, so no slice runs on a closed dataset.
    m_fetchTimer->stop();
    m_fetch.reset();
    m_cutShort = false;
    m_incoming.reset();
    m_rows = DatasetRowStore();
    ++m_rowsVersion;
    m_rowIds.clear();
    m_visible.clear();
    m_log.clear();
    m_buffer.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    setState(State::Inactive);
    emit rowsReset();
    emit afterClose();
}

void TClientDataset::fetchAll() {
    if (m_fetch)
        fetchRows(-1);
}

// A failed slice ends the fetch. With m_incoming, the unfinished full read is dropped and the
// first rows stay. Otherwise the rows already stored are settled as complete and adopted.
void TClientDataset::fetchSlice() {
    try {
        fetchRows(SliceMSecs);
    } catch (const EDatabaseError& e) {
        // The rows that came stay; the list says it is incomplete.
        m_fetch.reset();
        m_cutShort = true;
        if (m_incoming) {
            m_incoming.reset();
        } else {
            const int from = int(m_rowIds.size());
            adoptNewRows(from, m_fetchOrder.settle(m_rows, from, true));
        }
        emit fetchFailed(e.message());
        return;
    }
    if (m_fetch)
        m_fetchTimer->start();
}

// Returns the end of the settled rows. openRows uses it as the placed count and fetchRows uses it
// as adoptNewRows' end, which match because both count from row 0. When done, the reader is
// dropped, so fetchRows reports fetchFinished.
int TClientDataset::readSlice(int maxMSecs) {
    const bool done = m_fetch->readRows(m_rows, maxMSecs);
    const int settled = m_fetchOrder.settle(m_rows, int(m_rowIds.size()), done);
    if (done) {
        m_fetchTimer->stop();
        m_fetch.reset();
        m_rows.squeeze();
    }
    return settled;
}

void TClientDataset::fetchRows(int maxMSecs) {
    if (m_incoming) {
        // Rows read into m_incoming appear only when the read is complete.
        if (m_fetch->readRows(*m_incoming, maxMSecs))
            takeIncomingRows();
    } else {
        const int from = int(m_rowIds.size());
        adoptNewRows(from, readSlice(maxMSecs));
    }
    if (!m_fetch)
        emit fetchFinished();
    else
        emit rowsRead(m_incoming ? m_incoming->rowCount() : m_rows.rowCount());
}

// Every row has come while the first rows were shown: they all take their
// places, the first rows theirs again.
void TClientDataset::takeIncomingRows() {
    m_fetchTimer->stop();
    m_fetch.reset();
    m_fetchOrder.settle(*m_incoming, 0, true);
    m_incoming->squeeze();
    // current is a stored-row index taken before the swap. New ids are added only past the old
    // count, so the rows at the first indexes keep their ids.
    const int current = currentRow();
    m_rows = std::move(*m_incoming);
    m_incoming.reset();
    ++m_rowsVersion;
    while (m_rowIds.size() < m_rows.rowCount())
        m_rowIds << m_nextRowId++;
    rebuildVisible(current);
}

// Stored rows from `from` to `end` get their ids and, when the filter keeps
// them, their places after the visible rows.
void TClientDataset::adoptNewRows(int from, int end) {
    // For example, with 3 visible rows, new rows 10 to 14, and a filter that keeps two of them,
    // the signal is rowsAppended(3, 4). New rows always go after the visible ones.
    if (from == end)
        return;
    ++m_rowsVersion;
    const int firstPosition = int(m_visible.size());
    for (int row = from; row < end; ++row) {
        m_rowIds << m_nextRowId++;
        if (!m_filter || m_filter(*this, row))
            m_visible << row;
    }
    if (m_visible.size() == firstPosition)
        return;
    emit rowsAppended(firstPosition, int(m_visible.size()) - 1);
    // In Browse with no current row, the dataset moves to the first row; otherwise eof clears,
    // because more rows now follow.
    if (m_pos < 0 && m_state == State::Browse)
        setPosition(0);
    else
        m_eof = false;
}

void TClientDataset::refresh() {
    // The key is read before close drops the rows. A null key, from no key field, no rows or a
    // null value, skips the locate after reopening.
    const QVariant key = m_keyField.isEmpty() || isEmpty() ? QVariant() : value(m_keyField);
    close();
    open();
    if (!key.isNull())
        locate(m_keyField, key);
}

int TClientDataset::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields().size(); ++i) {
        if (fields()[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TClientDataset::requireField(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

FieldType TClientDataset::fieldType(const QString& name) const {
    return fields()[requireField(name)].type;
}

TextLimit TClientDataset::textLimit(const QString& field) const {
    const int index = fieldIndex(field);
    return index >= 0 && index < m_textLimits.size() ? m_textLimits[index] : TextLimit();
}

int TClientDataset::currentRow() const {
    return m_pos >= 0 && m_pos < m_visible.size() ? m_visible[m_pos] : -1;
}

QVariant TClientDataset::value(const QString& field) const {
    const int index = requireField(field);
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(index);
    const int row = currentRow();
    return row < 0 ? QVariant() : m_rows.value(row, index);
}

QString TClientDataset::asString(const QString& field) const {
    const QVariant v = value(field);
    if (v.isNull())
        return QString();
    // Float uses 15 significant digits, so 0.1 gives "0.1"; Blob bytes are decoded as UTF-8.
    switch (fieldType(field)) {
    case FieldType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    case FieldType::Blob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

void TClientDataset::setValue(const QString& field, const QVariant& value) {
    requireEditing(field);
    const int index = requireField(field);
    const QVariant stored = DatasetField::normalised(fields()[index].type, value);
    // Nullness is compared as well, so a change between a null and an equal non-null value, such
    // as an empty text, still counts as a change.
    if (stored == m_buffer[index] && stored.isNull() == m_buffer[index].isNull())
        return;
    m_buffer[index] = stored;
    m_modified = true;
    emit fieldChanged(fields()[index].name);
}

QVariant TClientDataset::valueAt(int position, int fieldIndex) const {
    // position is a visible position; at the current position during an edit, the buffer is shown
    // instead.
    if (position == m_pos && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer.value(fieldIndex);
    return m_rows.value(m_visible[position], fieldIndex);
}

void TClientDataset::requireActive() const {
    if (!active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TClientDataset::requireEditing(const QString& field) const {
    if (m_state != State::Edit && m_state != State::Insert)
        throw EDatabaseError(
            QStringLiteral("Dataset not in edit or insert mode (field %1)").arg(field));
}

void TClientDataset::setPosition(int position) {
    requireActive();
    // Moving away posts any pending edit first.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    const int count = recordCount();
    // bof and eof come from the requested position before clamping. With 5 rows, position 7 gives
    // eof and position 4, position -1 gives bof and position 0, and with no rows both are set and
    // the position is -1.
    m_bof = position < 0 || count == 0;
    m_eof = position >= count || count == 0;
    const int clamped = count == 0 ? -1 : std::clamp(position, 0, count - 1);
    const bool moved = clamped != m_pos;
    m_pos = clamped;
    if (moved)
        emit afterScroll();
}

void TClientDataset::first() {
    setPosition(0);
    // setPosition clears bof for a non-empty set, so first sets it again; last does the same for
    // eof after fetching every row.
    m_bof = true;
}

void TClientDataset::last() {
    fetchAll();
    setPosition(recordCount() - 1);
    m_eof = true;
}

void TClientDataset::next() {
    setPosition(m_pos + 1);
}

void TClientDataset::prior() {
    setPosition(m_pos - 1);
}

void TClientDataset::moveTo(int position) {
    setPosition(position);
}

// The wanted value is normalised to the field's type, and the first visible match wins. Rows
// hidden by the filter are not searched.
bool TClientDataset::locate(const QString& field, const QVariant& wanted) {
    fetchAll();
    const int index = requireField(field);
    const QVariant target = DatasetField::normalised(fields()[index].type, wanted);
    for (int p = 0; p < m_visible.size(); ++p) {
        if (m_rows.value(m_visible[p], index) == target) {
            setPosition(p);
            return true;
        }
    }
    return false;
}

void TClientDataset::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void TClientDataset::edit() {
    fetchAll();
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (currentRow() < 0) {
        append();
        return;
    }
    // The buffer and its original both start as the stored row; post compares them to decide
    // whether anything is logged.
    m_buffer = m_rows.row(currentRow());
    m_bufferOriginal = m_buffer;
    m_modified = false;
    setState(State::Edit);
    emit afterEdit();
}

void TClientDataset::append() {
    fetchAll();
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // An empty stored row is added at once at the end of the visible list, whatever the order,
    // with a new id; cancel removes it again.
    m_visible << m_rows.appendRow();
    ++m_rowsVersion;
    m_rowIds << m_nextRowId++;
    m_pos = int(m_visible.size() - 1);
    m_bof = m_eof = false;
    m_buffer = DatasetRow(fields().size());
    m_bufferOriginal.clear();
    m_modified = false;
    setState(State::Insert);
    emit rowsReset();
    emit afterScroll();
    emit afterInsert();
}

void TClientDataset::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    emit beforePost();
    const int row = currentRow();
    const bool inserting = m_state == State::Insert;
    // An insert is always logged, while an edit is logged only when the buffer differs. The row
    // keeps its visible position until the next rebuild.
    if (inserting || m_buffer != m_bufferOriginal) {
        m_rows.setRow(row, m_buffer);
        ++m_rowsVersion;
        // For an insert, append cleared m_bufferOriginal, so the logged original is empty.
        logChange(inserting ? DatasetChange::Insert : DatasetChange::Modify, row, m_bufferOriginal);
    }
    m_buffer.clear();
    m_modified = false;
    setState(State::Browse);
    emit rowChanged(m_pos);
    emit afterPost();
}

void TClientDataset::cancel() {
    if (m_state == State::Insert) {
        const int row = currentRow();
        // Stored-row and id indexes run in step, so removing the row at one index removes its id
        // at the same index.
        m_rows.removeRow(row);
        ++m_rowsVersion;
        m_rowIds.remove(row);
        m_buffer.clear();
        m_modified = false;
        setState(State::Browse);
        rebuildVisible(-1);
        setPosition(recordCount() - 1);
    } else if (m_state == State::Edit) {
        m_buffer.clear();
        m_modified = false;
        setState(State::Browse);
        emit rowChanged(m_pos);
    } else {
        return;
    }
    emit afterCancel();
}

void TClientDataset::deleteRecord() {
    fetchAll();
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Any edit is dropped before the stored row is logged as deleted.
    cancel();
    const int row = currentRow();
    if (row < 0)
        return;
    logChange(DatasetChange::Delete, row, m_rows.row(row));
    const int keepPos = m_pos;
    m_rows.removeRow(row);
    ++m_rowsVersion;
    m_rowIds.remove(row);
    rebuildVisible(-1);
    // Resetting m_pos makes setPosition emit afterScroll. For example, deleting the last of 5 rows
    // at position 4 leaves position 3.
    m_pos = -1;
    setPosition(std::min(keepPos, recordCount() - 1));
}

int TClientDataset::logIndexOf(int rowId) const {
    for (int i = 0; i < m_log.size(); ++i) {
        if (m_log[i].rowId == rowId)
            return i;
    }
    return -1;
}

// One entry per row: a later change to a logged row folds into its entry.
void TClientDataset::logChange(DatasetChange::Kind kind, int row, const DatasetRow& original) {
    const int id = m_rowIds[row];
    const int at = logIndexOf(id);
    if (at < 0) {
        m_log << DatasetChange{kind, id, original,
                               kind == DatasetChange::Delete ? DatasetRow() : m_rows.row(row)};
        return;
    }
    // Folding keeps the first original. A delete after an insert removes the entry, since there is
    // nothing to send. A delete after a modify becomes a delete. A modify after an insert stays an
    // insert with the new values.
    DatasetChange& entry = m_log[at];
    if (kind == DatasetChange::Delete) {
        if (entry.kind == DatasetChange::Insert) {
            m_log.removeAt(at);
            return;
        }
        entry.kind = DatasetChange::Delete;
        entry.current.clear();
    } else {
        entry.current = m_rows.row(row);
    }
}

std::optional<DatasetUpdater> TClientDataset::startUpdates() {
    fetchAll();
    requireActive();
    post();
    // Any edit has been posted; with an empty log, no updater is built.
    if (m_log.isEmpty())
        return std::nullopt;
    ConnectionRecovery::MakeReady(database());
    return DatasetUpdater(database(), m_table, m_keyField, fields(), m_stamp);
}

int TClientDataset::applyUpdates(int maxErrors) {
    m_applyError.clear();
    std::optional<DatasetUpdater> updater = startUpdates();
    if (!updater)
        return 0;
    int errors = 0;
    // An applied entry is removed, while a failed one stays and the loop moves past it. A negative
    // maxErrors means no limit, and maxErrors 0 stops at the first error.
    for (int i = 0; i < m_log.size();) {
        try {
            updater->apply(m_log[i]);
            m_log.removeAt(i);
        } catch (const EDatabaseError& e) {
            if (errors == 0)
                m_applyError = e.message();
            ++errors;
            ++i;
            if (maxErrors >= 0 && errors > maxErrors)
                break;
        }
    }
    return errors;
}

void TClientDataset::writeUpdates() {
    std::optional<DatasetUpdater> updater = startUpdates();
    if (!updater)
        return;
    // Entries are not removed here, so an exception from apply leaves the loop with the whole log
    // kept.
    for (const DatasetChange& change : std::as_const(m_log))
        updater->apply(change);
}

bool TClientDataset::undoLastChange() {
    fetchAll();
    if (m_log.isEmpty())
        return false;
    cancel();
    // The newest entry is reverted whole, even one folded from several changes. An undone delete
    // returns at the end of the stored rows with its old id.
    const DatasetChange change = m_log.takeLast();
    ++m_rowsVersion;
    const int row = int(m_rowIds.indexOf(change.rowId));
    switch (change.kind) {
    case DatasetChange::Insert:
        m_rows.removeRow(row);
        m_rowIds.remove(row);
        break;
    case DatasetChange::Modify:
        m_rows.setRow(row, change.original);
        break;
    case DatasetChange::Delete:
        m_rows.appendRow(change.original);
        m_rowIds << change.rowId;
        break;
    }
    rebuildVisible(-1);
    setPosition(std::min(std::max(m_pos, 0), recordCount() - 1));
    return true;
}

void TClientDataset::expectStamp(const QVariant& stamp) {
    const int field = fieldIndex(m_stamp.stampField);
    const int row = currentRow();
    const int at = row < 0 ? -1 : logIndexOf(m_rowIds[row]);
    // Only a logged row with a non-empty original, which excludes inserts, takes the new stamp
    // value.
    if (field < 0 || at < 0 || m_log[at].original.isEmpty())
        return;
    m_log[at].original[field] = stamp;
}

void TClientDataset::lockCurrentRow() {
    fetchAll();
    requireActive();
    const int row = currentRow();
    if (row < 0)
        return;
    ConnectionRecovery::MakeReady(database());
    DatasetUpdater(database(), m_table, m_keyField, fields(), m_stamp).lock(m_rows.row(row));
}

void TClientDataset::cancelUpdates() {
    while (undoLastChange()) {
    }
}

void TClientDataset::setRowFilter(RowFilter filter) {
    fetchAll();
    m_filter = std::move(filter);
    if (active())
        rebuildVisible(currentRow());
}

void TClientDataset::setSortFields(const QStringList& fields, const QList<bool>& descending) {
    fetchAll();
    // Setting sort fields clears the index name, and setIndexName clears the sort fields, so only
    // one of the two orders is set at a time.
    m_indexName.clear();
    m_sortFields = fields;
    m_sortDescending = descending;
    if (active())
        rebuildVisible(currentRow());
}

void TClientDataset::addIndex(const QString& name, const QString& field, bool descending) {
    const int column = requireField(field);
    // A duplicate name keeps the first definition. The field is resolved to a column now, and
    // version -1 forces a sort on first use.
    if (!hasIndex(name))
        m_indexes << Index{name, column, descending, {}, -1};
}

bool TClientDataset::hasIndex(const QString& name) const {
    return std::any_of(m_indexes.cbegin(), m_indexes.cend(),
                       [&](const Index& index) { return index.name == name; });
}

void TClientDataset::setIndexName(const QString& name) {
    fetchAll();
    if (!name.isEmpty() && !hasIndex(name))
        throw EDatabaseError(QStringLiteral("Index '%1' not found").arg(name));
    m_indexName = name;
    if (!name.isEmpty()) {
        m_sortFields.clear();
        m_sortDescending.clear();
    }
    if (active())
        rebuildVisible(currentRow());
}

void TClientDataset::clearIndexes() {
    fetchAll();
    m_indexes.clear();
    const bool hadIndex = !m_indexName.isEmpty();
    m_indexName.clear();
    if (hadIndex && active())
        rebuildVisible(currentRow());
}

void TClientDataset::setTextOrder(DatasetRowStore::TextOrder order) {
    if (order == m_textOrder)
        return;
    m_textOrder = order;
    // The cached orders depend on the text order, so each is marked stale.
    for (Index& index : m_indexes)
        index.version = -1;
    if (active() && (!m_indexName.isEmpty() || !m_sortFields.isEmpty()))
        rebuildVisible(currentRow());
}

// The stored rows in the current index's order, ordered again when they changed.
const QList<int>* TClientDataset::indexOrder() {
    for (Index& index : m_indexes) {
        if (index.name != m_indexName)
            continue;
        // An index whose column this row set lacks, or an unknown index name, leaves the rows
        // unordered.
        if (index.field >= m_rows.fields().size())
            return nullptr;
        if (index.version != m_rowsVersion) {
            m_rows.materialize(index.field);
            index.order = m_rows.sortedRows(index.field, index.descending, m_textOrder);
            index.version = m_rowsVersion;
        }
        return &index.order;
    }
    return nullptr;
}

// Makes the visible rows from the filter and the index or sort order; keepRow
// stays current.
void TClientDataset::rebuildVisible(int keepRow) {
    m_visible.clear();
    m_visible.reserve(m_rows.rowCount());
    const QList<int>* order = indexOrder();
    // Rows still to be put in their places while a list comes in are not shown yet.
    const int placed = int(m_rowIds.size());
    for (int i = 0; i < m_rows.rowCount(); ++i) {
        // The index order covers every stored row, so rows not yet placed are filtered out by id
        // count.
        const int row = order ? order->at(i) : i;
        if (row < placed && (!m_filter || m_filter(*this, row)))
            m_visible << row;
    }
    QList<std::pair<int, bool>> keys;
    // Sort fields apply only without an index order, and unknown names are skipped. Missing
    // direction flags mean ascending, so fields A and B with {true} sort A descending and B
    // ascending. The sort is stable, so equal rows keep their stored order.
    for (int i = 0; !order && i < m_sortFields.size(); ++i) {
        const int index = fieldIndex(m_sortFields[i]);
        if (index < 0)
            continue;
        m_rows.materialize(index);
        keys << std::make_pair(index, m_sortDescending.value(i, false));
    }
    if (!keys.isEmpty()) {
        std::stable_sort(m_visible.begin(), m_visible.end(), [&](int a, int b) {
            for (const auto& [index, descending] : keys) {
                const int c = m_rows.compare(a, b, index, m_textOrder);
                if (c != 0)
                    return descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // If keepRow is no longer visible, the dataset moves to position 0.
    const int at = keepRow < 0 ? -1 : int(m_visible.indexOf(keepRow));
    m_pos = -1;
    emit rowsReset();
    if (m_state == State::Browse)
        setPosition(at < 0 ? 0 : at);
}
