/*
 * Owns a band's views, finds one by name ignoring case (the first match or null), and reports
 * whether any visible view stretches.
 */
#include "reports/ReportBand.h"

ReportBand::ReportBand(BandType type, const QString& name, double height)
    : m_type(type), m_name(name), m_height(height) {}

void ReportBand::addView(std::unique_ptr<ReportView> view) {
    m_views.push_back(std::move(view));
}

ReportView* ReportBand::findView(const QString& name) const {
    for (const auto& view : m_views) {
        if (view->name().compare(name, Qt::CaseInsensitive) == 0)
            return view.get();
    }
    return nullptr;
}

bool ReportBand::stretches() const {
    for (const auto& view : m_views) {
        if (view->isVisible() && view->stretches())
            return true;
    }
    return false;
}
