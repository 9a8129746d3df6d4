#pragma once

#include "dataset/DatasetChange.h"
#include "dataset/DatasetRowStore.h"
#include "dataset/FetchOrder.h"
#include "dataset/RowStamp.h"
#include "dataset/TextLimit.h"
#include "platform/DateTime.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class DatasetUpdater;
class ReadSnapshot;
class RowReader;
class QTimer;

// The rows of one SELECT held in memory, with a current row, an edit buffer and a
// log of changes that is written back to one table by its key. A filter and a
// sort order choose which rows are visible and in which order; navigation, the
// record number and the count see only the visible rows.
class TClientDataset : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using RowFilter = std::function<bool(const TClientDataset&, int row)>;

    explicit TClientDataset(QObject* parent = nullptr);
    ~TClientDataset() override;

    // The connection the statement runs on; by default the program's one connection.
    void setConnectionName(const QString& name);
    QSqlDatabase database() const;

    void setCommandText(const QString& sql);
    QString commandText() const { return m_sql; }
    void setParam(const QString& name, const QVariant& value); // name without ':'

    // The table and key that logged changes are written to.
    void setUpdateTable(const QString& table, const QString& keyField);
    QString updateTable() const { return m_table; }
    QString keyField() const { return m_keyField; }
    // Changes and deletes then apply only to rows whose stamp is still as read.
    void setRowStamp(const RowStamp& stamp) { m_stamp = stamp; }

    // For lists of many rows, read only: open() takes the first rows and the
    // rest come in slices while the event loop runs (rowsRead, rowsAppended),
    // and blobs are read when a cell, a filter or a sort first needs them. Rows
    // are shown in the statement's order as soon as their places are certain
    // (see FetchOrder). Whatever needs every row (filters, orders, locate,
    // last, editing) waits for them.
    void setFetchOnDemand(bool onDemand) { m_fetchOnDemand = onDemand; }
    // Blobs read when first asked for, not with their rows: for rows whose
    // blobs are mostly never looked at (each is a round trip to a server).
    void setDeferredBlobs(bool deferred) { m_deferredBlobs = deferred; }
    bool fetching() const { return m_fetch != nullptr; }
    // The rows stopped coming before the last (fetchFailed): the dataset holds
    // part of the statement's rows only, until it is opened again.
    bool cutShort() const { return m_cutShort; }
    void fetchAll(); // throws EDatabaseError

    void open(); // throws EDatabaseError
    void close();
    void refresh(); // reads the rows again with the same statement; keeps the current key
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Columns.
    const QList<TField>& fields() const { return m_rows.fields(); }
    int fieldIndex(const QString& name) const; // -1 when missing
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    FieldType fieldType(const QString& name) const;
    // How much text the update table's column behind a field holds (none known
    // for a dataset without an update table, or a field from no table's column).
    TextLimit textLimit(const QString& field) const;

    // The current row (the edit buffer while editing or inserting).
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    QString asString(const QString& field) const;
    double asFloat(const QString& field) const { return value(field).toDouble(); }
    qint64 asInteger(const QString& field) const { return value(field).toLongLong(); }
    TDateTime asDateTime(const QString& field) const { return value(field).toDouble(); }
    void setValue(const QString& field, const QVariant& value); // only while editing

    // Any visible row, by its position.
    QVariant valueAt(int position, int fieldIndex) const;

    // Navigation over the visible rows; positions count from 0, RecNo from 1.
    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    int position() const { return m_pos; }
    int recNo() const { return m_pos + 1; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int position);
    bool locate(const QString& field, const QVariant& value); // exact match; moves there

    // Editing.
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return m_modified; }

    // The change log.
    int changeCount() const { return int(m_log.size()); }
    // Writes the log to the update table, each change taking effect at once;
    // stops after more than maxErrors failures (-1: never). Changes that
    // failed stay in the log. Returns the number of failures;
    // lastApplyError() holds the first one's text.
    int applyUpdates(int maxErrors);
    QString lastApplyError() const { return m_applyError; }
    // Writes the log inside the caller's transaction, which may still fail to
    // commit: every change stays in the log until mergeChangeLog(). Throws
    // EDatabaseError at the first change refused.
    void writeUpdates();
    // The written changes are committed: the log lets them go.
    void mergeChangeLog() { m_log.clear(); }
    void cancelUpdates();
    // The person goes on with the current row as they changed it, now over the
    // row as someone else saved it: its logged change expects this stamp.
    void expectStamp(const QVariant& stamp);
    // Takes the current row, as it was read, for the caller's transaction.
    // Throws ERecordConflict when someone else changed, deleted or holds it.
    void lockCurrentRow();
    bool undoLastChange();

    // In-memory filtering and ordering of the visible rows.
    void setRowFilter(RowFilter filter);
    void setSortFields(const QStringList& fields, const QList<bool>& descending = {});
    QStringList sortFields() const { return m_sortFields; }
    QList<bool> sortDescending() const { return m_sortDescending; }
    // The value of a field of a stored row (visible or not), for filters.
    QVariant storedValue(int row, int fieldIndex) const { return m_rows.value(row, fieldIndex); }
    const DatasetRowStore& storedRows() const { return m_rows; }

    // Named orders of one field each. An index orders the rows when it is made
    // current and again only after the rows changed; the indexes stay until
    // clearIndexes. Making an index current drops the sort fields, and setting
    // sort fields leaves no index current.
    void addIndex(const QString& name, const QString& field, bool descending);
    bool hasIndex(const QString& name) const;
    void setIndexName(const QString& name); // empty: no index
    QString indexName() const { return m_indexName; }
    void clearIndexes();
    // How sort fields and indexes order texts; by code points unless told.
    void setTextOrder(DatasetRowStore::TextOrder order);

signals:
    void afterOpen();
    void afterClose();
    void beforePost();
    void afterPost();
    void afterInsert();
    void afterEdit();
    void afterCancel();
    void afterScroll();
    void rowsReset();                       // every visible row may have changed
    void rowsAppended(int first, int last); // visible positions, while rows come in
    void rowsRead(int count);               // rows read so far, shown or not yet
    void fetchFinished();                   // every row has come in
    void fetchFailed(const QString& message);
    void rowChanged(int position);
    void fieldChanged(const QString& field); // setValue changed the edit buffer
    void stateChanged();

private:
    void openRows();
    int currentRow() const; // index into m_rows, or -1
    void setState(State state);
    void rebuildVisible(int keepRow);
    // Reads rows for up to maxMSecs (all when negative) and shows those the filter keeps.
    void fetchRows(int maxMSecs);
    // Reads rows for up to maxMSecs (all when negative) and ends the fetch when
    // the last has come; returns the end of the stored rows in their final places.
    int readSlice(int maxMSecs);
    void fetchSlice();
    // Reads the rows that come at once through the first rows' statement and,
    // when there are more, starts reading every row apart; returns how many
    // of the first rows are in their places.
    int readFirstRows(const std::shared_ptr<ReadSnapshot>& snapshot);
    void takeIncomingRows();
    void adoptNewRows(int from, int end);
    const QList<int>* indexOrder();
    void setPosition(int position);
    void logChange(DatasetChange::Kind kind, int row, const DatasetRow& original);
    // Posts the row being edited; the writer of the log, none when it is empty.
    std::optional<DatasetUpdater> startUpdates();
    int logIndexOf(int rowId) const;
    void requireActive() const;
    void requireEditing(const QString& field) const;
    int requireField(const QString& name) const;

    QString m_connectionName;
    QString m_sql;
    QVariantMap m_params;
    QString m_table;
    QString m_keyField;
    RowStamp m_stamp;

    State m_state = State::Inactive;
    DatasetRowStore m_rows;
    QList<TextLimit> m_textLimits; // by field, for a dataset that writes back
    QVector<int> m_rowIds;
    QVector<int> m_visible; // indexes into m_rows, in display order
    int m_nextRowId = 1;
    int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    DatasetRow m_buffer;
    DatasetRow m_bufferOriginal;
    bool m_modified = false;

    QList<DatasetChange> m_log;
    QString m_applyError;

    RowFilter m_filter;
    QStringList m_sortFields;
    QList<bool> m_sortDescending;

    struct Index {
        QString name;
        int field = -1;
        bool descending = false;
        QList<int> order; // every stored row, in this index's order
        int version = -1; // of the rows when order was made
    };
    QList<Index> m_indexes;
    QString m_indexName;
    DatasetRowStore::TextOrder m_textOrder = DatasetRowStore::TextOrder::CodePoints;
    int m_rowsVersion = 0; // changes whenever rows are added, removed or changed

    bool m_fetchOnDemand = false;
    bool m_deferredBlobs = false;
    bool m_cutShort = false;
    std::unique_ptr<RowReader> m_fetch; // while rows are still to come
    FetchOrder m_fetchOrder;
    // While the first rows are shown, every row comes in here.
    std::optional<DatasetRowStore> m_incoming;
    QTimer* m_fetchTimer;
};
