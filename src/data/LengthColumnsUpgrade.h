#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// Files of earlier releases keep a timesheet's worked time and pauses in time
// columns, which cannot hold a whole day. This turns them into timestamps
// counted from 30 December 1899, as new files have them, keeping every value
// and the columns' places. Each step checks what is done, so a run cut short
// is finished by the next one.
class LengthColumnsUpgrade {
public:
    // Runs one statement and gives back the rows it returned; throws on failure.
    using Query = std::function<QList<QVariantList>(const QString& sql)>;

    explicit LengthColumnsUpgrade(Query query);

    // Whether a length column is still a time, or a conversion was cut short
    // (its copy still there, or the column not yet back in its place).
    bool Needed() const;
    void Apply() const;

private:
    // The table's columns as they stand, in their order.
    struct Columns {
        QStringList order;
        QHash<QString, int> types;
        // The column's type code, 0 when the table has no such column.
        int typeOf(const QString& column) const;
        // Whether the column comes right after `before`.
        bool inPlace(const QString& column, const QString& before) const;
    };
    Columns columns() const;
    int positionOf(const QString& column) const;
    void convert(const QString& column, const QString& before) const;

    Query m_query;
};
