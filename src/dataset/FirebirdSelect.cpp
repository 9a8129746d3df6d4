/*
 * Runs one SELECT through the Firebird C API and turns its rows into DatasetRowStore cells. The
 * constructor prepares the statement, binds parameters by name, points each output variable at a
 * buffer in Private and executes. readRows then fetches rows, and store converts each non-null
 * column into a cell, pooling texts and blobs that repeat in a column. When the cursor ends,
 * finish drops the statement and the hold on the snapshot. describe only prepares, to report
 * columns and plan. The static readBlob reads a deferred blob later, in a snapshot of its own.
 */
#include "dataset/FirebirdSelect.h"

#include "dataset/DatabaseError.h"
#include "dataset/FirebirdErrorText.h"
#include "dataset/PositionalSql.h"
#include "dataset/ReadSnapshot.h"
#include "dataset/SharedValueIndex.h"
#include "platform/DateTime.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Engine dates count days from 17 November 1858, ours from 30 December 1899.
constexpr ISC_DATE EngineDaysAtOurEpoch = 15018;
// Engine times count tenths of a millisecond; like Qt's driver, we keep milliseconds.
constexpr ISC_TIME EngineTimeUnitsPerMSec = 10;
// A column that has shown this many different values holds keys or notes that
// seldom repeat: its cache is dropped.
constexpr int MaxSharedValues = 4096;
// What isc_dsql_fetch returns once the cursor is past its last row.
constexpr ISC_STATUS EndOfCursor = 100;
// The engine's longest text parameter: its length travels in 16 signed bits,
// two of which the length prefix of a varying text takes.
constexpr qsizetype MaxTextParameterBytes = 32765;
// Blobs are read in pieces of up to this size.
constexpr std::size_t BlobSegmentBytes = 32768;

// How a column's buffer is read. Other columns are never read and stay null.
enum class Kind {
    Text,
    Varying,
    Integer,
    Float,
    Double,
    Date,
    Time,
    Timestamp,
    Blob,
    Boolean,
    Other
};

struct SqldaDeleter {
    void operator()(XSQLDA* sqlda) const { std::free(sqlda); }
};
using Sqlda = std::unique_ptr<XSQLDA, SqldaDeleter>;

// Allocates a zeroed descriptor with room for at least one variable, since prepare needs a place
// to report the column count. A failed calloc becomes std::bad_alloc, and the deleter frees with
// free to match calloc.
Sqlda newSqlda(int variables) {
    const int n = std::max(variables, 1);
    auto* sqlda = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = ISC_SHORT(n);
    return Sqlda(sqlda);
}

// sqltype & ~1 clears the flag that marks a nullable column, so nullable and not-null columns of
// one type map alike.
Kind kindOf(const XSQLVAR& var) {
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        return Kind::Text;
    case SQL_VARYING:
        return Kind::Varying;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Kind::Integer;
    case SQL_FLOAT:
        return Kind::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Kind::Double;
    case SQL_TYPE_DATE:
        return Kind::Date;
    case SQL_TYPE_TIME:
        return Kind::Time;
    case SQL_TIMESTAMP:
        return Kind::Timestamp;
    case SQL_BLOB:
        return Kind::Blob;
    case SQL_BOOLEAN:
        return Kind::Boolean;
    default:
        return Kind::Other;
    }
}

// Scaled integers (sqlscale below zero) become Float, because store divides them. Booleans become
// Integer 0 or 1, text blobs (subtype 1) become Memo, and fixed, varying and Other columns become
// String.
FieldType fieldTypeOf(const XSQLVAR& var) {
    switch (kindOf(var)) {
    case Kind::Integer:
        return var.sqlscale < 0 ? FieldType::Float : FieldType::Integer;
    case Kind::Boolean:
        return FieldType::Integer;
    case Kind::Float:
    case Kind::Double:
        return FieldType::Float;
    case Kind::Date:
        return FieldType::Date;
    case Kind::Time:
        return FieldType::Time;
    case Kind::Timestamp:
        return FieldType::DateTime;
    case Kind::Blob:
        return var.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob;
    default:
        return FieldType::String;
    }
}

// memcpy reads a T from any address, aligned or not.
template <class T> T read(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Called only for Integer kinds, so the default case is SQL_INT64.
qint64 integerOf(const XSQLVAR& var) {
    switch (var.sqltype & ~1) {
    case SQL_SHORT:
        return read<ISC_SHORT>(var.sqldata);
    case SQL_LONG:
        return read<ISC_LONG>(var.sqldata);
    default:
        return read<ISC_INT64>(var.sqldata);
    }
}

template <class T> QByteArray bytesOf(const T& value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

ISC_DATE engineDate(const QDate& date) {
    return ISC_DATE(DateTime::epoch().daysTo(date)) + EngineDaysAtOurEpoch;
}

// 01:00 is 3,600,000 ms, which gives the engine value 36,000,000.
ISC_TIME engineTime(const QTime& time) {
    return ISC_TIME(time.msecsSinceStartOfDay()) * EngineTimeUnitsPerMSec;
}

// Points a parameter at a value in the engine's form; `data` keeps the bytes.
void bindValue(XSQLVAR& var, const QString& name, const QVariant& value, QByteArray& data,
               ISC_SHORT& indicator) {
    var.sqlind = &indicator;
    // A null keeps the described type and length, but gets a zeroed buffer of that length plus a
    // varying-text prefix. The nullable flag is set so that indicator -1 is read.
    if (value.isNull()) {
        indicator = -1;
        data = QByteArray(var.sqllen + int(sizeof(ISC_USHORT)), '\0');
        var.sqltype |= 1;
        var.sqldata = data.data();
        return;
    }
    indicator = 0;
    short type = SQL_VARYING;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Booleans and every integer type go as 64-bit integers.
        type = SQL_INT64;
        data = bytesOf(ISC_INT64(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        type = SQL_DOUBLE;
        data = bytesOf(value.toDouble());
        break;
    case QMetaType::QDate:
        type = SQL_TYPE_DATE;
        data = bytesOf(engineDate(value.toDate()));
        break;
    case QMetaType::QTime:
        type = SQL_TYPE_TIME;
        data = bytesOf(engineTime(value.toTime()));
        break;
    case QMetaType::QDateTime:
        type = SQL_TIMESTAMP;
        data = bytesOf(ISC_TIMESTAMP{engineDate(value.toDate()), engineTime(value.toTime())});
        break;
    // Everything else goes as varying text: byte arrays as they are, other values as UTF-8. Each
    // is a two-byte length followed by the bytes, so "abc" gives 5 bytes of data and sqllen 3.
    default: {
        const QByteArray text = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                        : value.toString().toUtf8();
        if (text.size() > MaxTextParameterBytes)
            throw EDatabaseError(
                QStringLiteral("The value of the parameter %1 is %2 bytes long; a parameter "
                               "holds at most %3 bytes.")
                    .arg(name)
                    .arg(text.size())
                    .arg(MaxTextParameterBytes));
        data = bytesOf(ISC_USHORT(text.size())) + text;
        break;
    }
    }
    // The nullable flag makes the engine read the indicator. Scale is 0 because numbers are bound
    // unscaled.
    var.sqltype = type | 1;
    var.sqlscale = 0;
    var.sqllen = ISC_SHORT(type == SQL_VARYING ? data.size() - 2 : data.size());
    var.sqldata = data.data();
}

// Reads a blob one segment at a time into one array. A result of 0 or isc_segment goes on reading,
// isc_segstr_eof is the end, and any other result is a failure. The blob is closed before that
// failure is thrown, with the close's own status ignored, so the message is the read's.
QByteArray readBlobContents(isc_db_handle& db, isc_tr_handle& transaction, ISC_QUAD id,
                            std::vector<char>& segment) {
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, &db, &transaction, &blob, &id, 0, nullptr))
        throw EDatabaseError(FirebirdErrorText(status));
    QByteArray data;
    ISC_STATUS result = 0;
    do {
        unsigned short length = 0;
        result =
            isc_get_segment(status, &blob, &length, ISC_USHORT(segment.size()), segment.data());
        data.append(segment.data(), length);
    } while (result == 0 || result == isc_segment);
    const bool failed = result != isc_segstr_eof;
    ISC_STATUS_ARRAY ignored;
    isc_close_blob(ignored, &blob);
    if (failed)
        throw EDatabaseError(FirebirdErrorText(status));
    return data;
}

} // namespace

// Owns the statement, its descriptors and the buffers the engine writes each fetched row into.
// out's variables point into outData and outNull, and in's into inData and inNull, so those
// vectors must not be resized once they are bound.
struct FirebirdSelect::Private {
    ISC_STATUS_ARRAY status{};
    std::shared_ptr<ReadSnapshot> snapshot; // while the statement runs
    isc_stmt_handle statement = 0;
    Sqlda in;
    Sqlda out;
    std::vector<QByteArray> inData;
    std::vector<ISC_SHORT> inNull;
    std::vector<QByteArray> outData;
    std::vector<ISC_SHORT> outNull;
    std::vector<Kind> kinds;
    std::vector<std::optional<SharedValueIndex>> shared; // none: the column's values seldom repeat
    // One reusable buffer for eager blob reads.
    std::vector<char> segment = std::vector<char>(BlobSegmentBytes);
    FirebirdSelect::Blobs blobs = FirebirdSelect::Blobs::Eager;

    ~Private() { finish(); }

    // Lets the statement and its hold on the snapshot go.
    void finish() {
        // A second call finds statement 0 and only resets an empty pointer.
        ISC_STATUS_ARRAY ignored;
        if (statement)
            isc_dsql_free_statement(ignored, &statement, DSQL_drop);
        statement = 0;
        snapshot.reset();
    }

    void check(ISC_STATUS result) {
        if (result)
            throw EDatabaseError(FirebirdErrorText(status));
    }

    // Prepares the statement in the snapshot given, or in one of its own, and
    // describes its columns; returns the names of its parameters in order.
    QStringList prepare(const QSqlDatabase& connection, const QString& sql,
                        std::shared_ptr<ReadSnapshot> in) {
        // A shared snapshot is kept alive by this statement until finish. Without one, a snapshot
        // is begun for this statement alone.
        snapshot = in ? std::move(in) : ReadSnapshot::begin(connection);
        check(isc_dsql_allocate_statement(status, snapshot->attachment(), &statement));
        const PositionalSql positional = ToPositionalSql(sql);
        // The descriptor starts with room for one column; prepare reports the real count in sqld.
        // A 5-column select then gets a descriptor for 5 and is described again.
        out = newSqlda(1);
        check(isc_dsql_prepare(status, snapshot->transaction(), &statement, 0,
                               positional.text.constData(), SQL_DIALECT_V6, out.get()));
        if (out->sqld > out->sqln) {
            out = newSqlda(out->sqld);
            check(isc_dsql_describe(status, &statement, SQLDA_VERSION1, out.get()));
        }
        return positional.names;
    }

    QList<TField> fields() const {
        QList<TField> result;
        for (int i = 0; i < out->sqld; ++i) {
            const XSQLVAR& var = out->sqlvar[i];
            result << TField{QString::fromUtf8(var.aliasname, var.aliasname_length),
                             fieldTypeOf(var), QString::fromUtf8(var.relname, var.relname_length),
                             QString::fromUtf8(var.sqlname, var.sqlname_length)};
        }
        return result;
    }

    // The pool index of a text or blob that `bytes` reads, read and pooled once
    // for each different key while the column's values repeat.
    template <class Bytes>
    quint32 pooled(DatasetRowStore& rows, int column, QByteArrayView key, Bytes bytes) {
        std::optional<SharedValueIndex>& cache = shared[column];
        // When a column's cache has been dropped, every value is pooled anew. A key found in the
        // cache gives the earlier index, so a text repeated down a joined column is stored once.
        // When add refuses a key, the cache is dropped for the rest of the read.
        if (!cache)
            return rows.addToPool(column, bytes());
        if (const std::optional<quint32> found = cache->find(key))
            return *found;
        const quint32 index = rows.addToPool(column, bytes());
        if (!cache->add(key, index))
            cache.reset();
        return index;
    }

    QByteArray readBlob(ISC_QUAD id) {
        return readBlobContents(*snapshot->attachment(), *snapshot->transaction(), id, segment);
    }

    quint32 pooledText(DatasetRowStore& rows, int column, const char* bytes, qsizetype size) {
        const QByteArrayView text(bytes, size);
        return pooled(rows, column, text, [&] { return text; });
    }

    // Puts the value of a column of the fetched row into its cell.
    void store(DatasetRowStore& rows, int row, int column) {
        const XSQLVAR& var = out->sqlvar[column];
        const char* data = var.sqldata;
        switch (kinds[column]) {
        case Kind::Text: {
            qsizetype size = var.sqllen; // blank-padded to its length
            // Trailing blanks are cut: "AB  " from CHAR(4) is stored as "AB".
            while (size > 0 && data[size - 1] == ' ')
                --size;
            rows.setPooled(row, column, pooledText(rows, column, data, size));
            break;
        }
        case Kind::Varying:
            // A varying text begins with its two-byte length.
            rows.setPooled(row, column, pooledText(rows, column, data + 2, read<ISC_USHORT>(data)));
            break;
        case Kind::Blob:
            // Deferred: the blob id itself is pooled, to be read later through the reader that
            // deferredRows installs.
            if (blobs == FirebirdSelect::Blobs::Deferred) {
                const QByteArrayView reference(data, sizeof(ISC_QUAD));
                rows.setPooled(row, column,
                               pooled(rows, column, reference, [&] { return reference; }));
                break;
            }
            // Eager: the id is the key, so a blob shared by many rows is read only once while the
            // cache lasts.
            rows.setPooled(row, column,
                           pooled(rows, column, QByteArrayView(data, sizeof(ISC_QUAD)),
                                  [&] { return readBlob(read<ISC_QUAD>(data)); }));
            break;
        case Kind::Integer:
            // 12345 with sqlscale -2 is stored as 123.45.
            if (var.sqlscale < 0)
                rows.setNumber(row, column, double(integerOf(var)) / std::pow(10.0, -var.sqlscale));
            else
                rows.setInteger(row, column, integerOf(var));
            break;
        case Kind::Boolean:
            rows.setInteger(row, column, read<FB_BOOLEAN>(data) ? 1 : 0);
            break;
        case Kind::Other: // not read: stays null
            break;
        default:
            rows.setNumber(row, column, moment(column));
            break;
        }
    }

    // A value of a column of floats, dates, times or moments.
    double moment(int column) const {
        // Dates become days since our epoch, so engine day 15018 gives 0. Times and timestamps
        // pass whole milliseconds to DateTime::fromMSecs; integer division drops the tenths. The
        // default case reads a double.
        const char* data = out->sqlvar[column].sqldata;
        switch (kinds[column]) {
        case Kind::Float:
            return double(read<float>(data));
        case Kind::Date:
            return double(read<ISC_DATE>(data) - EngineDaysAtOurEpoch);
        case Kind::Time:
            return DateTime::fromMSecs(read<ISC_TIME>(data) / EngineTimeUnitsPerMSec);
        case Kind::Timestamp: {
            const auto stamp = read<ISC_TIMESTAMP>(data);
            return double(stamp.timestamp_date - EngineDaysAtOurEpoch) +
                   DateTime::fromMSecs(stamp.timestamp_time / EngineTimeUnitsPerMSec);
        }
        default:
            return read<double>(data);
        }
    }
};

// The steps run in order: prepare, describe the parameters, bind each one by name, point every
// output variable at its buffer, then execute. If any step throws, the destructor of d frees the
// statement and snapshot.
FirebirdSelect::FirebirdSelect(const QSqlDatabase& db, const QString& sql,
                               const QVariantMap& params, Blobs blobs,
                               std::shared_ptr<ReadSnapshot> snapshot)
    : d(std::make_unique<Private>()), m_connectionName(db.connectionName()) {
    d->blobs = blobs;
    const QStringList names = d->prepare(db, sql, std::move(snapshot));
    d->in = newSqlda(int(names.size()));
    d->check(isc_dsql_describe_bind(d->status, &d->statement, SQLDA_VERSION1, d->in.get()));
    // The names found in the text must match the engine's count, since parameters are bound by
    // position.
    if (d->in->sqld != names.size())
        throw EDatabaseError(QStringLiteral("The statement takes %1 parameters, not %2.")
                                 .arg(d->in->sqld)
                                 .arg(names.size()));
    d->inData.resize(names.size());
    d->inNull.resize(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const auto found = params.constFind(names[i]);
        if (found == params.cend())
            throw EDatabaseError(QStringLiteral("The parameter %1 has no value.").arg(names[i]));
        bindValue(d->in->sqlvar[i], names[i], *found, d->inData[i], d->inNull[i]);
    }

    const int columns = d->out->sqld;
    d->outData.resize(columns);
    d->outNull.resize(columns);
    // Every column starts with a cache of repeated values; store consults it only for texts and
    // blobs.
    d->shared.assign(columns, SharedValueIndex(MaxSharedValues));
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& var = d->out->sqlvar[i];
        d->kinds.push_back(kindOf(var));
        // Each buffer has room for the column's length plus the two-byte prefix of a varying text.
        d->outData[i] = QByteArray(var.sqllen + int(sizeof(ISC_USHORT)), '\0');
        var.sqldata = d->outData[i].data();
        var.sqlind = &d->outNull[i];
    }
    m_fields = d->fields();
    // With no parameters, no input descriptor is passed.
    d->check(isc_dsql_execute(d->status, d->snapshot->transaction(), &d->statement, SQLDA_VERSION1,
                              names.isEmpty() ? nullptr : d->in.get()));
}

// Prepares the statement in a snapshot of its own and asks the engine for the plan. The Private on
// the stack frees both the statement and the snapshot on return.
FirebirdSelect::Description FirebirdSelect::describe(const QSqlDatabase& db, const QString& sql) {
    Private p;
    p.prepare(db, sql, nullptr);
    const char items[] = {isc_info_sql_get_plan};
    // A plan longer than this is cut: those who read it look for a few words.
    std::vector<char> info(16384);
    p.check(isc_dsql_sql_info(p.status, &p.statement, short(sizeof items), items,
                              short(info.size()), info.data()));
    QString plan;
    // The reply holds the item code, a two-byte length that isc_vax_integer decodes, then the plan
    // text. The length is clamped to what the buffer holds.
    if (info[0] == isc_info_sql_get_plan) {
        const int length = isc_vax_integer(info.data() + 1, 2);
        plan = QString::fromUtf8(info.data() + 3,
                                 std::min<qsizetype>(length, qsizetype(info.size()) - 3));
    }
    return {p.fields(), plan.trimmed()};
}

FirebirdSelect::~FirebirdSelect() = default;

// Reads to the end with no time limit, then squeezes the store.
DatasetRowStore FirebirdSelect::readRows() {
    DatasetRowStore rows = emptyRows();
    readRows(rows, -1);
    rows.squeeze();
    return rows;
}

DatasetRowStore FirebirdSelect::emptyRows() const {
    return d->blobs == Blobs::Deferred ? deferredRows(m_fields, m_connectionName)
                                       : DatasetRowStore(m_fields);
}

DatasetRowStore FirebirdSelect::deferredRows(const QList<TField>& fields,
                                             const QString& connection) {
    DatasetRowStore rows(fields);
    for (int i = 0; i < fields.size(); ++i) {
        // The reader of a deferred blob finds the connection again by its name:
        // it may have been closed and opened since.
        if (fields[i].type == FieldType::Memo || fields[i].type == FieldType::Blob)
            rows.deferBlobs(i, [connection](QByteArrayView reference) {
                return readBlob(QSqlDatabase::database(connection, false), reference);
            });
    }
    return rows;
}

// Returns true when the cursor has ended or was already finished. Returns false when this call has
// read maxRows rows or maxMSecs has passed; a later call goes on from the same cursor. maxRows -1
// never equals the count, so it means no limit; 0 reads nothing.
bool FirebirdSelect::readRows(DatasetRowStore& rows, int maxMSecs, int maxRows) {
    if (!d->statement)
        return true;
    QElapsedTimer timer;
    timer.start();
    // The clock is read every few rows: a row takes microseconds.
    constexpr int RowsBetweenClockReadings = 64;
    int sinceReading = 0;
    ISC_STATUS result = 0;
    for (int read = 0;; ++read) {
        if (read == maxRows)
            return false;
        result = isc_dsql_fetch(d->status, &d->statement, SQLDA_VERSION1, d->out.get());
        if (result != 0)
            break;
        const int row = rows.appendRow();
        for (int i = 0; i < m_fields.size(); ++i) {
            // A negative indicator marks a null, and that cell is not set.
            if (d->outNull[i] >= 0)
                d->store(rows, row, i);
        }
        // Because the clock is read only every 64 rows, maxMSecs 0 still reads 64 rows before
        // stopping.
        if (maxMSecs >= 0 && ++sinceReading == RowsBetweenClockReadings) {
            sinceReading = 0;
            if (timer.elapsed() >= maxMSecs)
                return false;
        }
    }
    // Any nonzero result other than the end of the cursor throws with the engine's text.
    if (result != EndOfCursor)
        d->check(result);
    // The statement and the snapshot go at once, so a finished read holds no shared snapshot.
    d->finish();
    return true;
}

QByteArray FirebirdSelect::readBlob(const QSqlDatabase& db, QByteArrayView reference) {
    // A reference must be exactly one ISC_QUAD, the form in which store pools it.
    if (reference.size() != qsizetype(sizeof(ISC_QUAD)))
        throw EDatabaseError(QStringLiteral("A blob reference is damaged."));
    const std::shared_ptr<ReadSnapshot> snapshot = ReadSnapshot::begin(db);
    std::vector<char> segment(BlobSegmentBytes);
    return readBlobContents(*snapshot->attachment(), *snapshot->transaction(),
                            read<ISC_QUAD>(reference.data()), segment);
}
