/*
 * Maps each report band type to the name it is stored under, and back. Both directions search the
 * same table linearly, so the two lookups always agree.
 */
#include "reports/BandType.h"

#include <array>
#include <utility>

namespace {

// Names must stay unique for the reverse lookup to be unambiguous.
constexpr std::array<std::pair<BandType, const char*>, 8> Names{{
    {BandType::PageHeader, "PageHeader"},
    {BandType::ReportTitle, "ReportTitle"},
    {BandType::MasterHeader, "MasterHeader"},
    {BandType::GroupHeader, "GroupHeader"},
    {BandType::MasterData, "MasterData"},
    {BandType::GroupFooter, "GroupFooter"},
    {BandType::ReportSummary, "ReportSummary"},
    {BandType::PageFooter, "PageFooter"},
}};

} // namespace

QString bandTypeName(BandType type) {
    for (const auto& [t, name] : Names) {
        if (t == type)
            return QLatin1String(name);
    }
    // Returns an empty name for a value missing from the table.
    return QString();
}

std::optional<BandType> bandTypeFromName(const QString& name) {
    for (const auto& [t, text] : Names) {
        // The match is exact and case-sensitive; an unknown name gives nullopt.
        if (name == QLatin1String(text))
            return t;
    }
    return std::nullopt;
}
