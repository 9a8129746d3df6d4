#pragma once

#include "dataset/DatasetRowStore.h"
#include "dataset/RowReader.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <memory>

class ReadSnapshot;

// One SELECT run straight through the Firebird client library, on the
// attachment that Qt's driver opened, in a read-only snapshot (ReadSnapshot),
// its own or one it shares with the other statements of one read.
// Values come out as a dataset holds them; a text or a blob that repeats in a
// column (the columns of joined tables) is read and pooled only once.
class FirebirdSelect : public RowReader {
public:
    // Eager reads every blob with its row; Deferred keeps a reference to it in
    // the row and reads it on the same connection when it is first asked for.
    enum class Blobs { Eager, Deferred };

    // Runs the statement, in the snapshot when one is given. Each ":NAME" takes
    // the value of that name in `params`. Throws EDatabaseError with the
    // engine's text, also when a name has no value.
    FirebirdSelect(const QSqlDatabase& db, const QString& sql, const QVariantMap& params,
                   Blobs blobs = Blobs::Eager, std::shared_ptr<ReadSnapshot> snapshot = nullptr);
    ~FirebirdSelect() override;
    FirebirdSelect(const FirebirdSelect&) = delete;
    FirebirdSelect& operator=(const FirebirdSelect&) = delete;

    const QList<TField>& fields() const { return m_fields; }

    // The columns of a statement and the engine's plan for it (its text as
    // isql's SET PLAN shows it), without running it. Throws EDatabaseError.
    struct Description {
        QList<TField> fields;
        QString plan;
    };
    static Description describe(const QSqlDatabase& db, const QString& sql);

    // Reads every row. Throws EDatabaseError.
    DatasetRowStore readRows();

    DatasetRowStore emptyRows() const override;
    // The statement is done with once every row has come.
    bool readRows(DatasetRowStore& rows, int maxMSecs, int maxRows = -1) override;

    // An empty store for rows with these fields whose blobs, texts or not,
    // are kept as references and read on the named connection when asked for.
    static DatasetRowStore deferredRows(const QList<TField>& fields, const QString& connection);

    // A blob by its reference, read in a snapshot of its own.
    // Throws EDatabaseError.
    static QByteArray readBlob(const QSqlDatabase& db, QByteArrayView reference);

private:
    struct Private;
    std::unique_ptr<Private> d;
    QList<TField> m_fields;
    QString m_connectionName;
};
