#pragma once

#include "reports/ReportDataSource.h"

#include <QList>
#include <QStringList>

// Rows of text held in memory, for reports built in tests and benchmarks.
class MemoryTable : public ReportDataSource {
public:
    explicit MemoryTable(const QStringList& fields) : m_fields(fields) {}

    void append(const QStringList& row) { m_rows.append(row); }

    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return m_current; }
    void moveTo(int row) override { m_current = row; }
    bool hasField(const QString& name) const override { return indexOf(name) >= 0; }
    QString fieldText(const QString& name) const override {
        return m_rows.at(m_current).value(indexOf(name));
    }

private:
    int indexOf(const QString& name) const {
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QStringList m_fields;
    QList<QStringList> m_rows;
    int m_current = -1;
};
