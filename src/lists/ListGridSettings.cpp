#include "lists/ListGridSettings.h"

#include "lists/ListIndicatorHeader.h"
#include "platform/ProgramFolder.h"

#include <QHeaderView>
#include <QSettings>

namespace {

QString key(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

const QString SortFieldKey = QStringLiteral("SortField");
const QString SortOrderKey = QStringLiteral("SortOrder");
const QString ExportFieldsKey = QStringLiteral("ExportFields");

} // namespace

ListGridSettings::ListGridSettings(const QString& section) : m_section(section) {}

QString ListGridSettings::FileName() {
    return ProgramFolder() + QStringLiteral("listgrid.ini");
}

QList<int> ListGridSettings::LoadLayout(QHeaderView& indicator, QHeaderView& columns) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    const auto width = [&](int n, int missing) {
        bool ok = false;
        const int stored = settings.value(key("Col", n)).toInt(&ok);
        return ok && stored >= 0 ? stored : missing;
    };
    const int indicatorWidth = width(0, DefaultWidth);
    indicator.setFixedWidth(indicatorWidth == DefaultWidth ? ListIndicatorHeader::IndicatorWidth
                                                           : indicatorWidth);
    const int count = columns.count();
    QList<int> unsized;
    for (int n = 0; n < count; ++n) {
        const int missing = std::max(DefaultWidth, columns.sectionSizeHint(n));
        const int stored = width(n + 1, -1);
        columns.resizeSection(n, stored < 0 ? missing : stored);
        if (stored < 0 || settings.value(key("Fit", n + 1)).toBool())
            unsized << n;
    }
    if (!settings.contains(key("Pos", 0)))
        return unsized;
    // Position 0 is the indicator's; the grid's columns follow it.
    QList<int> order;
    for (int n = 1; n <= count; ++n) {
        bool ok = false;
        const int column = settings.value(key("Pos", n)).toInt(&ok) - 1;
        if (!ok || column < 0 || column >= count || order.contains(column))
            return unsized;
        order << column;
    }
    for (int n = 0; n < count; ++n)
        columns.moveSection(columns.visualIndex(order[n]), n);
    return unsized;
}

bool ListGridSettings::SaveLayout(const QHeaderView& indicator, const QHeaderView& columns,
                                  const QList<int>& fitted) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    settings.setValue(key("Col", 0), indicator.width());
    settings.setValue(key("Pos", 0), 0);
    for (int n = 0; n < columns.count(); ++n) {
        settings.setValue(key("Col", n + 1), columns.sectionSize(n));
        settings.setValue(key("Pos", n + 1), columns.logicalIndex(n) + 1);
        if (fitted.contains(n))
            settings.setValue(key("Fit", n + 1), true);
        else
            settings.remove(key("Fit", n + 1));
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ListGridSettings::ReadSortOrder() const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    return settings.value(SortFieldKey).toString() + QLatin1Char(' ') +
           settings.value(SortOrderKey).toString();
}

bool ListGridSettings::SaveSortOrder(const QString& field, const QString& direction) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    settings.setValue(SortFieldKey, field);
    settings.setValue(SortOrderKey, direction);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString ListGridSettings::ReadExportFields() const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    return settings.value(ExportFieldsKey).toString();
}

bool ListGridSettings::SaveExportFields(const QString& fieldNames) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    settings.setValue(ExportFieldsKey, fieldNames);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
