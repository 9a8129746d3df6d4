#include "lists/ListGridSettings.h"

#include "lists/ListIndicatorHeader.h"
#include "platform/IniFile.h"
#include "platform/RunFolders.h"

#include <QHeaderView>

namespace {

QString key(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

const QString SortFieldKey = QStringLiteral("SortField");
const QString SortOrderKey = QStringLiteral("SortOrder");
const QString ExportFieldsKey = QStringLiteral("ExportFields");

bool save(const IniFile& ini, QString* error) {
    QString reason;
    const bool written = ini.Save(reason);
    if (error)
        *error = reason;
    return written;
}

} // namespace

ListGridSettings::ListGridSettings(const QString& section) : m_section(section) {}

QString ListGridSettings::FileName() {
    return SettingsFolder() + QStringLiteral("listgrid.ini");
}

QList<int> ListGridSettings::LoadLayout(QHeaderView& indicator, QHeaderView& columns) const {
    const IniFile ini(FileName());
    const auto number = [&](const QString& name, bool* ok) {
        return ini.Value(m_section, name).value_or(QString()).toInt(ok);
    };
    const auto width = [&](int n, int missing) {
        bool ok = false;
        const int stored = number(key("Col", n), &ok);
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
        if (stored < 0 || ini.Value(m_section, key("Fit", n + 1)) == QStringLiteral("true"))
            unsized << n;
    }
    if (!ini.Value(m_section, key("Pos", 0)))
        return unsized;
    // Position 0 is the indicator's; the grid's columns follow it.
    QList<int> order;
    for (int n = 1; n <= count; ++n) {
        bool ok = false;
        const int column = number(key("Pos", n), &ok) - 1;
        if (!ok || column < 0 || column >= count || order.contains(column))
            return unsized;
        order << column;
    }
    for (int n = 0; n < count; ++n)
        columns.moveSection(columns.visualIndex(order[n]), n);
    return unsized;
}

bool ListGridSettings::SaveLayout(const QHeaderView& indicator, const QHeaderView& columns,
                                  const QList<int>& fitted, QString* error) const {
    IniFile ini(FileName());
    ini.SetValue(m_section, key("Col", 0), QString::number(indicator.width()));
    ini.SetValue(m_section, key("Pos", 0), QStringLiteral("0"));
    for (int n = 0; n < columns.count(); ++n) {
        ini.SetValue(m_section, key("Col", n + 1), QString::number(columns.sectionSize(n)));
        ini.SetValue(m_section, key("Pos", n + 1), QString::number(columns.logicalIndex(n) + 1));
        ini.SetValue(m_section, key("Fit", n + 1),
                     fitted.contains(n) ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return save(ini, error);
}

QString ListGridSettings::ReadSortOrder() const {
    const IniFile ini(FileName());
    return ini.Value(m_section, SortFieldKey).value_or(QString()) + QLatin1Char(' ') +
           ini.Value(m_section, SortOrderKey).value_or(QString());
}

bool ListGridSettings::SaveSortOrder(const QString& field, const QString& direction,
                                     QString* error) const {
    IniFile ini(FileName());
    ini.SetValue(m_section, SortFieldKey, field);
    ini.SetValue(m_section, SortOrderKey, direction);
    return save(ini, error);
}

QString ListGridSettings::ReadExportFields() const {
    return IniFile(FileName()).Value(m_section, ExportFieldsKey).value_or(QString());
}

bool ListGridSettings::SaveExportFields(const QString& fieldNames, QString* error) const {
    IniFile ini(FileName());
    ini.SetValue(m_section, ExportFieldsKey, fieldNames);
    return save(ini, error);
}
