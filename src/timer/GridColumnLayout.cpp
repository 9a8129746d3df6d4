#include "timer/GridColumnLayout.h"

#include "platform/IniFile.h"
#include "platform/RunFolders.h"

#include <QHeaderView>

namespace {

QString key(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

} // namespace

GridColumnLayout::GridColumnLayout(const QString& section) : m_section(section) {}

QString GridColumnLayout::FileName() {
    return SettingsFolder() + QStringLiteral("listgrid.ini");
}

void GridColumnLayout::Load(QHeaderView& header) const {
    const IniFile ini(FileName());
    const auto number = [&](const QString& name, bool* ok) {
        return ini.Value(m_section, name).value_or(QString()).toInt(ok);
    };
    const int count = header.count();
    for (int n = 0; n < count; ++n) {
        bool ok = false;
        const int width = number(key("Col", n), &ok);
        if (ok && width >= 0)
            header.resizeSection(n, width);
    }
    // The order is taken only when it names every column once; a damaged file
    // must not scramble the grid.
    QList<int> order;
    for (int n = 0; n < count; ++n) {
        bool ok = false;
        const int column = number(key("Pos", n), &ok);
        if (!ok || column < 0 || column >= count || order.contains(column))
            return;
        order << column;
    }
    for (int n = 0; n < count; ++n)
        header.moveSection(header.visualIndex(order[n]), n);
}

bool GridColumnLayout::Save(const QHeaderView& header, QString& error) const {
    IniFile ini(FileName());
    for (int n = 0; n < header.count(); ++n) {
        ini.SetValue(m_section, key("Col", n), QString::number(header.sectionSize(n)));
        ini.SetValue(m_section, key("Pos", n), QString::number(header.logicalIndex(n)));
    }
    return ini.Save(error);
}
