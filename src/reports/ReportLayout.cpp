/*
 * Owns the bands in the order they were added. It finds bands by type or name and views by name,
 * each by linear search that returns the first match or null.
 */
#include "reports/ReportLayout.h"

void ReportLayout::addBand(std::unique_ptr<ReportBand> band) {
    m_bands.push_back(std::move(band));
}

ReportBand* ReportLayout::firstBand(BandType type) const {
    for (const auto& band : m_bands) {
        if (band->type() == type)
            return band.get();
    }
    return nullptr;
}

ReportBand* ReportLayout::findBand(const QString& name) const {
    for (const auto& band : m_bands) {
        if (band->name().compare(name, Qt::CaseInsensitive) == 0)
            return band.get();
    }
    return nullptr;
}

ReportView* ReportLayout::findView(const QString& name) const {
    // Bands are searched in layout order, so when two bands hold a view of the same name, the
    // earlier band's view wins.
    for (const auto& band : m_bands) {
        if (ReportView* view = band->findView(name))
            return view;
    }
    return nullptr;
}
