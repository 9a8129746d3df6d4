/*
 * Stores dataset rows by column: each column keeps doubles, 64-bit integers, or indices into a
 * byte pool (texts as UTF-8, blobs as bytes), and one null bit per row packed 64 to a word. Pool
 * entry i spans from ends[i-1] (0 for the first) to ends[i]; many cells may share one entry, and
 * copyCell with a PoolMap copies each source entry once. A deferred blob column keeps references
 * in its pool that the store's loader turns into blobs when read; a write first materializes the
 * column. appendRow adds a row with every cell null, and setters then fill it.
 */
#include "dataset/DatasetRowStore.h"

#include "dataset/FilterExpression.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

constexpr int BitsPerWord = 64;
// A value of a source pool not copied yet.
constexpr quint32 NotPooled = ~quint32(0);

// Row i is bit i%64 of word i/64; row 70 is bit 6 of word 1.
bool bitAt(const QList<quint64>& bits, int i) {
    return (bits[i / BitsPerWord] >> (i % BitsPerWord)) & 1;
}

void setBit(QList<quint64>& bits, int i, bool on) {
    const quint64 mask = quint64(1) << (i % BitsPerWord);
    quint64& word = bits[i / BitsPerWord];
    word = on ? word | mask : word & ~mask;
}

// Drops bit i of the first `count` bits; the bits after it move down by one.
void removeBit(QList<quint64>& bits, int i, int count) {
    // Bits below i stay put, those above move down one, and each later word's lowest bit moves
    // into the top bit of the word before it.
    const int at = i / BitsPerWord;
    const quint64 low = (quint64(1) << (i % BitsPerWord)) - 1;
    bits[at] = (bits[at] & low) | ((bits[at] >> 1) & ~low);
    for (int w = at + 1; w < bits.size(); ++w) {
        bits[w - 1] |= (bits[w] & 1) << (BitsPerWord - 1);
        bits[w] >>= 1;
    }
    // When count-1 is a multiple of 64 (count 65, say) the last row was alone in the last word,
    // which is then no longer needed.
    if ((count - 1) % BitsPerWord == 0)
        bits.removeLast();
}

QByteArrayView pooledAt(const QByteArray& pool, const QList<qsizetype>& ends, quint32 index) {
    // Example: ends {3, 3, 8}: entry 0 is bytes 0..3, entry 1 is empty, entry 2 is bytes 3..8.
    const qsizetype start = index == 0 ? 0 : ends[index - 1];
    return QByteArrayView(pool).sliced(start, ends[index] - start);
}

template <class T> int compareNumbers(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Bytes of UTF-8 texts in the order of their code points, the shorter text
// padded with blanks.
int compareBlankPadded(QByteArrayView a, QByteArrayView b) {
    const qsizetype common = std::min(a.size(), b.size());
    // Byte order of UTF-8 is code point order, so memcmp ranks by code point.
    const int c = std::memcmp(a.data(), b.data(), std::size_t(common));
    if (c != 0 || a.size() == b.size())
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    const QByteArrayView rest = a.size() > b.size() ? a.sliced(common) : b.sliced(common);
    const int sign = a.size() > b.size() ? 1 : -1;
    // Only the longer text's tail decides, against the blanks padding the shorter. Example: a =
    // "ab", b = "ab\t": the tab is below a blank, so a ranks after b.
    for (const char ch : rest) {
        if (ch != ' ')
            return quint8(ch) < quint8(' ') ? -sign : sign;
    }
    return 0;
}

// A text as a search that ignores letter case and accents sees it, without
// the blanks that pad it.
QString foldedText(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    // Trailing blanks are the padding of CHAR values, not content.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return FilterExpression::Folded(text);
}

int compareFolded(QByteArrayView a, QByteArrayView b) {
    const int c = foldedText(a).compare(foldedText(b));
    // Texts equal once folded fall back to padded byte order, so "a" and "A" still get a fixed
    // order.
    return c != 0 ? (c < 0 ? -1 : 1) : compareBlankPadded(a, b);
}

} // namespace

// Text and Blob columns share the pool index list, so f sees one of three lists.
template <class F> void DatasetRowStore::withCells(Column& c, F f) {
    switch (c.storage) {
    case Storage::Number:
        f(c.numbers);
        return;
    case Storage::Integer:
        f(c.integers);
        return;
    default:
        f(c.pooled);
        return;
    }
}

DatasetRowStore::DatasetRowStore(const QList<TField>& fields)
    : m_fields(fields), m_columns(fields.size()) {
    for (int i = 0; i < fields.size(); ++i) {
        // Float, Date, Time and DateTime all land in Number storage, since dates are held as
        // doubles.
        switch (fields[i].type) {
        case FieldType::String:
        case FieldType::Memo:
            m_columns[i].storage = Storage::Text;
            break;
        case FieldType::Blob:
            m_columns[i].storage = Storage::Blob;
            break;
        case FieldType::Integer:
            m_columns[i].storage = Storage::Integer;
            break;
        default:
            m_columns[i].storage = Storage::Number;
            break;
        }
    }
}

QVariant DatasetRowStore::value(int row, int column) const {
    // The column is checked, the row is not.
    if (column < 0 || column >= int(m_columns.size()))
        return QVariant();
    const Column& c = m_columns[column];
    if (bitAt(c.nulls, row))
        return QVariant();
    switch (c.storage) {
    case Storage::Number:
        return c.numbers[row];
    case Storage::Integer:
        return qlonglong(c.integers[row]);
    case Storage::Text:
        return QString::fromUtf8(pooledBytes(c, row));
    case Storage::Blob: {
        const QByteArray bytes = pooledBytes(c, row);
        // A cell made by fromRawData must not outlive a change of its pool.
        return c.deferred ? bytes : QByteArray(bytes.constData(), bytes.size());
    }
    }
    return QVariant();
}

QByteArray DatasetRowStore::pooledBytes(const Column& c, int row) const {
    const QByteArrayView view = pooledAt(c.pool, c.ends, c.pooled[row]);
    if (c.deferred)
        return m_loader(view);
    // fromRawData does not copy: the array points into the pool and is valid only while the pool
    // is unchanged.
    return QByteArray::fromRawData(view.data(), view.size());
}

DatasetRow DatasetRowStore::row(int row) const {
    DatasetRow values(m_columns.size());
    for (int column = 0; column < values.size(); ++column)
        values[column] = value(row, column);
    return values;
}

int DatasetRowStore::compare(int rowA, int rowB, int column, TextOrder textOrder) const {
    const Column& c = m_columns[column];
    const bool nullA = bitAt(c.nulls, rowA);
    const bool nullB = bitAt(c.nulls, rowB);
    // Nulls rank first: A null alone gives -1, B null alone 1, both null 0.
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    switch (c.storage) {
    case Storage::Number:
        return compareNumbers(c.numbers[rowA], c.numbers[rowB]);
    case Storage::Integer:
        return compareNumbers(c.integers[rowA], c.integers[rowB]);
    default:
        break;
    }
    // The same pool entry is equal without reading its bytes, which for a deferred column also
    // skips the loader.
    if (c.pooled[rowA] == c.pooled[rowB])
        return 0;
    const QByteArray a = pooledBytes(c, rowA);
    const QByteArray b = pooledBytes(c, rowB);
    if (c.storage == Storage::Blob)
        return a.compare(b);
    return textOrder == TextOrder::IgnoringCaseAndAccents ? compareFolded(a, b)
                                                          : compareBlankPadded(a, b);
}

// Texts are ranked once per pooled value, which joined columns share between
// many rows, and the rows are then ordered by rank.
QList<int> DatasetRowStore::sortedRows(int column, bool descending, TextOrder textOrder) const {
    const Column& c = m_columns[column];
    QList<int> rows(m_rowCount);
    std::iota(rows.begin(), rows.end(), 0);
    // Sorts the row numbers stably by key: nulls first ascending and last descending, and rows
    // with equal keys keep their order.
    auto order = [&](auto key) {
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const bool nullA = bitAt(c.nulls, a);
            const bool nullB = bitAt(c.nulls, b);
            if (nullA || nullB)
                return descending ? nullB && !nullA : nullA && !nullB;
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    switch (c.storage) {
    case Storage::Number:
        order([&](int row) { return c.numbers[row]; });
        return rows;
    case Storage::Integer:
        order([&](int row) { return c.integers[row]; });
        return rows;
    default:
        break;
    }
    // Every pool entry is ranked, including ones no row uses any more.
    QList<quint32> values(c.ends.size());
    std::iota(values.begin(), values.end(), 0u);
    const bool fold = c.storage != Storage::Blob && textOrder == TextOrder::IgnoringCaseAndAccents;
    QList<QString> folded;
    if (fold) {
        folded.reserve(values.size());
        for (const quint32 value : values)
            folded << foldedText(pooledAt(c.pool, c.ends, value));
    }
    // Folded text decides first when folding applies; padded bytes (raw bytes for blobs) break
    // ties.
    std::stable_sort(values.begin(), values.end(), [&](quint32 a, quint32 b) {
        if (fold && folded[a] != folded[b])
            return folded[a] < folded[b];
        const QByteArrayView x = pooledAt(c.pool, c.ends, a);
        const QByteArrayView y = pooledAt(c.pool, c.ends, b);
        if (c.storage == Storage::Blob)
            return x.compare(y) < 0;
        return compareBlankPadded(x, y) < 0;
    });
    // Values that compare equal share a rank, so their rows keep their order.
    QList<quint32> rank(values.size());
    quint32 next = 0;
    // Example: entries sorted as "a", "a ", "b": the first two are equal when padded and share
    // rank 0, "b" gets 1.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) {
            const QByteArrayView x = pooledAt(c.pool, c.ends, values[i - 1]);
            const QByteArrayView y = pooledAt(c.pool, c.ends, values[i]);
            const bool same = c.storage == Storage::Blob ? x == y : compareBlankPadded(x, y) == 0;
            if (!same)
                ++next;
        }
        rank[values[i]] = next;
    }
    // Rows are then sorted by integer rank, with no text comparisons per pair of rows.
    order([&](int row) { return rank[c.pooled[row]]; });
    return rows;
}

bool DatasetRowStore::isNull(int row, int column) const {
    return bitAt(m_columns[column].nulls, row);
}

double DatasetRowStore::number(int row, int column) const {
    const Column& c = m_columns[column];
    // Integer storage is widened to double; other storage reads the doubles list.
    return c.storage == Storage::Integer ? double(c.integers[row]) : c.numbers[row];
}

qint64 DatasetRowStore::integer(int row, int column) const {
    // Only for an Integer column.
    return m_columns[column].integers[row];
}

QByteArray DatasetRowStore::bytes(int row, int column) const {
    return pooledBytes(m_columns[column], row);
}

void DatasetRowStore::deferBlobs(int column, BlobLoader loader) {
    m_columns[column].deferred = true;
    // The store holds one loader: the latest one set serves every deferred column.
    m_loader = std::move(loader);
}

bool DatasetRowStore::isDeferred(int column) const {
    return m_columns[column].deferred;
}

// Each blob that a cell refers to is read once, in place of its reference;
// cells that share a reference share the blob.
void DatasetRowStore::materialize(int column) {
    Column& c = m_columns[column];
    if (!c.deferred)
        return;
    // Only entries that a non-null cell refers to are loaded.
    std::vector<bool> used(std::size_t(c.ends.size()));
    for (int row = 0; row < m_rowCount; ++row) {
        if (!bitAt(c.nulls, row))
            used[c.pooled[row]] = true;
    }
    QByteArray pool;
    QList<qsizetype> ends(c.ends.size());
    for (qsizetype i = 0; i < c.ends.size(); ++i) {
        if (used[std::size_t(i)])
            pool.append(m_loader(pooledAt(c.pool, c.ends, quint32(i))));
        // An unused entry becomes empty but keeps its index, so every cell's index stays valid.
        ends[i] = pool.size();
    }
    c.pool = std::move(pool);
    c.ends = std::move(ends);
    c.deferred = false;
}

void DatasetRowStore::reorder(int first, const QList<int>& rows) {
    const auto move = [&](auto& values) {
        // Values are gathered before any is written, so a source row inside the target range is
        // read before it is overwritten.
        std::vector<std::decay_t<decltype(values[0])>> moved(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            moved[i] = values[rows[i]];
        // Position first+i takes row rows[i]; the rest of the column stays as it was.
        std::copy(moved.cbegin(), moved.cend(), values.begin() + first);
    };
    for (Column& c : m_columns) {
        withCells(c, move);
        std::vector<bool> nulls(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            nulls[i] = bitAt(c.nulls, rows[i]);
        for (qsizetype i = 0; i < rows.size(); ++i)
            setBit(c.nulls, first + int(i), nulls[i]);
    }
}

int DatasetRowStore::appendRow() {
    const int row = m_rowCount++;
    for (Column& c : m_columns) {
        // The cell's value is a placeholder while its null bit is set.
        withCells(c, [](auto& cells) { cells.append(0); });
        // A new null word is needed every 64 rows.
        if (row % BitsPerWord == 0)
            c.nulls.append(0);
        setBit(c.nulls, row, true);
    }
    return row;
}

void DatasetRowStore::appendRow(const DatasetRow& values) {
    setRow(appendRow(), values);
}

void DatasetRowStore::setRow(int row, const DatasetRow& values) {
    for (int column = 0; column < int(m_columns.size()); ++column)
        setValue(row, column, values.value(column));
}

// A text or blob equal to the one the cell holds keeps its place in the pool; another
// one is added there (what it replaces stays in the pool until the rows are read again).
void DatasetRowStore::setValue(int row, int column, const QVariant& value) {
    // The pool must hold real bytes before they are compared or added to.
    materialize(column);
    Column& c = m_columns[column];
    const bool wasNull = bitAt(c.nulls, row);
    setBit(c.nulls, row, value.isNull());
    if (value.isNull())
        return;
    switch (c.storage) {
    case Storage::Number:
        c.numbers[row] = value.toDouble();
        break;
    case Storage::Integer:
        c.integers[row] = value.toLongLong();
        break;
    case Storage::Text:
    case Storage::Blob: {
        const QByteArray bytes =
            c.storage == Storage::Text ? value.toString().toUtf8() : value.toByteArray();
        // Equal bytes keep the cell's index, so setting the same text again does not grow the
        // pool.
        if (wasNull || pooledAt(c.pool, c.ends, c.pooled[row]) != QByteArrayView(bytes))
            c.pooled[row] = addToPool(column, bytes);
        break;
    }
    }
}

void DatasetRowStore::removeRow(int row) {
    for (Column& c : m_columns) {
        withCells(c, [row](auto& cells) { cells.removeAt(row); });
        // Passes the count before the row is removed, which removeBit needs to drop an emptied
        // word.
        removeBit(c.nulls, row, m_rowCount);
    }
    --m_rowCount;
}

quint32 DatasetRowStore::addToPool(int column, QByteArrayView bytes) {
    Column& c = m_columns[column];
    c.pool.append(bytes);
    c.ends.append(c.pool.size());
    // The pool only grows; the new entry's index is its position in ends.
    return quint32(c.ends.size() - 1);
}

// For a Number column only; the storage is not checked, and the cell becomes non-null.
void DatasetRowStore::setNumber(int row, int column, double value) {
    Column& c = m_columns[column];
    c.numbers[row] = value;
    setBit(c.nulls, row, false);
}

void DatasetRowStore::setInteger(int row, int column, qint64 value) {
    Column& c = m_columns[column];
    c.integers[row] = value;
    setBit(c.nulls, row, false);
}

// The index must name an entry of this column's pool.
void DatasetRowStore::setPooled(int row, int column, quint32 index) {
    Column& c = m_columns[column];
    c.pooled[row] = index;
    setBit(c.nulls, row, false);
}

void DatasetRowStore::copyCell(int row, int column, const DatasetRowStore& source, int sourceRow,
                               int sourceColumn, PoolMap& poolMap) {
    const Column& from = source.m_columns[sourceColumn];
    // A null source leaves the target cell as it was, null for a freshly appended row.
    if (bitAt(from.nulls, sourceRow))
        return;
    Column& c = m_columns[column];
    // Both columns are taken to have the same storage.
    switch (c.storage) {
    case Storage::Number:
        c.numbers[row] = from.numbers[sourceRow];
        break;
    case Storage::Integer:
        c.integers[row] = from.integers[sourceRow];
        break;
    default: {
        const quint32 index = from.pooled[sourceRow];
        // The map is sized to the source's entry count on first use and kept by the caller across
        // calls, so an entry shared by many source rows is copied once. Example: rows 3 and 9 both
        // point at entry 5: row 3 appends it and stores the new index in poolMap[5], row 9 reuses
        // it.
        if (poolMap.size() <= index)
            poolMap.resize(std::size_t(from.ends.size()), NotPooled);
        if (poolMap[index] == NotPooled)
            poolMap[index] = addToPool(column, pooledAt(from.pool, from.ends, index));
        c.pooled[row] = poolMap[index];
        break;
    }
    }
    setBit(c.nulls, row, false);
}

void DatasetRowStore::truncate(int rowCount) {
    if (rowCount >= m_rowCount)
        return;
    // Words needed for the kept rows, rounded up: 65 rows need 2.
    const qsizetype words = (rowCount + BitsPerWord - 1) / BitsPerWord;
    for (Column& c : m_columns) {
        // The pool keeps the entries of removed rows.
        withCells(c, [rowCount](auto& cells) { cells.resize(rowCount); });
        c.nulls.resize(words);
    }
    m_rowCount = rowCount;
}

void DatasetRowStore::squeeze() {
    // Frees spare capacity in every list of every column.
    for (Column& c : m_columns) {
        c.numbers.squeeze();
        c.integers.squeeze();
        c.pooled.squeeze();
        c.pool.squeeze();
        c.ends.squeeze();
        c.nulls.squeeze();
    }
}
