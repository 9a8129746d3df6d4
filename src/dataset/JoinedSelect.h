#pragma once

#include "dataset/JoinPlan.h"
#include "dataset/RowReader.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantMap>

#include <memory>
#include <vector>

class FirebirdSelect;
class ReadSnapshot;

// The rows of a SELECT that joins a long table to others, put together here
// instead of by the engine (see JoinPlan): the joined tables are read first
// and their rows found by their keys, then each row of the long table, as it
// comes, takes the columns of the rows its keys name, or is left out when one
// is missing, as an inner join leaves it out. The engine would look up every
// joined row through an index, which costs more than reading the long table
// alone. Every table is read in one snapshot, so that rows committed while
// the tables are read apart still find each other. Blobs are kept as
// references (FirebirdSelect::Blobs::Deferred).
class JoinedSelect : public RowReader {
public:
    // A reader of the rows of sql: a JoinedSelect when the statement allows it,
    // the engine's own otherwise; in the snapshot given, or in one of its own.
    // Throws EDatabaseError.
    static std::unique_ptr<RowReader> open(const QSqlDatabase& db, const QString& sql,
                                           const QVariantMap& params,
                                           std::shared_ptr<ReadSnapshot> snapshot = nullptr);
    ~JoinedSelect() override;

    DatasetRowStore emptyRows() const override;
    bool readRows(DatasetRowStore& rows, int maxMSecs, int maxRows = -1) override;

private:
    struct Joined {
        JoinPlan::Table plan;
        int firstColumn = 0;                    // of its columns in a whole row
        std::unique_ptr<FirebirdSelect> select; // while its rows come in
        DatasetRowStore rows;
        QHash<QByteArray, int> rowByKey;
        std::vector<DatasetRowStore::PoolMap> poolMaps; // by its columns
    };

    JoinedSelect(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                 const JoinPlan& plan, std::shared_ptr<ReadSnapshot> snapshot);
    // False when two rows share a key: the engine would give a row for each.
    static bool findRowsByKey(Joined& joined);
    void joinRows(DatasetRowStore& rows, int from);

    QString m_connection;
    QString m_sql;
    QVariantMap m_params;
    std::shared_ptr<ReadSnapshot> m_snapshot; // also for the statement as it is
    QList<TField> m_fields;
    std::vector<Joined> m_joined;
    std::size_t m_joinedRead = 0; // the joined tables whose rows are all in
    std::unique_ptr<FirebirdSelect> m_main;
    // The statement as it is, read by the engine once a joined table's keys
    // repeat or its rows fail.
    bool m_readWhole = false;
    std::unique_ptr<FirebirdSelect> m_whole;
};
