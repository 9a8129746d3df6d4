#pragma once

// Report geometry is held in units of 1/720 inch: fine enough for print, and a
// font size in points times ten is a whole number of units.
namespace ReportUnits {

constexpr double PerInch = 720.0;
constexpr double PerMm = PerInch / 25.4;
constexpr double PerPoint = 10.0;

constexpr double fromMm(double mm) {
    return mm * PerMm;
}
constexpr double toMm(double units) {
    return units / PerMm;
}

// Texts whose tops (or left edges) lie this close are read as one line (or
// one column) by the exports that turn pages back into text.
constexpr double SameLine = fromMm(1.5);

} // namespace ReportUnits
