#pragma once

#include "MemoryTable.h"
#include "reports/ReportVariables.h"

#include <QStringList>

// Running totals kept the way the program keeps its own: each [DURATION]
// adds the current row's HOURS, each [TOTALDURATION] closes a group, each
// [PAGETOTAL] closes a page. Every name asked is logged as NAME@row.
class TotalsVariables : public ReportVariables {
public:
    explicit TotalsVariables(const MemoryTable& table) : m_table(table) {}

    QStringList log;
    int builds = 0;

    void buildStarted() override {
        ++builds;
        m_group = m_page = m_grand = 0;
    }

    std::optional<QString> value(const QString& name) override {
        log.append(QStringLiteral("%1@%2").arg(name).arg(m_table.currentRow()));
        if (name == QLatin1String("DURATION")) {
            const int hours = m_table.fieldText(QStringLiteral("HOURS")).toInt();
            m_group += hours;
            m_page += hours;
            return QString::number(hours);
        }
        if (name == QLatin1String("TOTALDURATION")) {
            m_grand += m_group;
            return QString::number(std::exchange(m_group, 0));
        }
        if (name == QLatin1String("PAGETOTAL"))
            return QString::number(std::exchange(m_page, 0));
        if (name == QLatin1String("GTOTALDURATION"))
            return QString::number(m_grand);
        return std::nullopt;
    }

private:
    const MemoryTable& m_table;
    int m_group = 0;
    int m_page = 0;
    int m_grand = 0;
};
