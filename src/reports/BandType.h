#pragma once

#include <QString>

#include <optional>

// The kinds of band a report is made of, in the order they print on a page.
enum class BandType {
    PageHeader,
    ReportTitle,
    MasterHeader,
    GroupHeader,
    MasterData,
    GroupFooter,
    ReportSummary,
    PageFooter,
};

QString bandTypeName(BandType type);
std::optional<BandType> bandTypeFromName(const QString& name);
