#include "timer/GridColumnLayout.h"

#include "platform/ProgramFolder.h"

#include <QHeaderView>
#include <QSettings>

namespace {

QString key(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

} // namespace

GridColumnLayout::GridColumnLayout(const QString& section) : m_section(section) {}

QString GridColumnLayout::FileName() {
    return ProgramFolder() + QStringLiteral("listgrid.ini");
}

void GridColumnLayout::Load(QHeaderView& header) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    const int count = header.count();
    for (int n = 0; n < count; ++n) {
        bool ok = false;
        const int width = settings.value(key("Col", n)).toInt(&ok);
        if (ok && width >= 0)
            header.resizeSection(n, width);
    }
    // The order is taken only when it names every column once; a damaged file
    // must not scramble the grid.
    QList<int> order;
    for (int n = 0; n < count; ++n) {
        bool ok = false;
        const int column = settings.value(key("Pos", n)).toInt(&ok);
        if (!ok || column < 0 || column >= count || order.contains(column))
            return;
        order << column;
    }
    for (int n = 0; n < count; ++n)
        header.moveSection(header.visualIndex(order[n]), n);
}

bool GridColumnLayout::Save(const QHeaderView& header) const {
    QSettings settings(FileName(), QSettings::IniFormat);
    settings.beginGroup(m_section);
    for (int n = 0; n < header.count(); ++n) {
        settings.setValue(key("Col", n), header.sectionSize(n));
        settings.setValue(key("Pos", n), header.logicalIndex(n));
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}
