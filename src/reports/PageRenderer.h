#pragma once

#include "reports/BuiltReport.h"

class QPainter;

// Paints built pages with QPainter, on screen, paper, PDF or image alike.
namespace PageRenderer {

// Paints the page with its top-left corner at the painter's origin; scale is
// device pixels per report unit.
void paint(QPainter& painter, const BuiltPage& page, double scale);

// The page as an image at the given resolution, on white paper.
QImage toImage(const BuiltReport& report, qsizetype page, double dotsPerInch);

} // namespace PageRenderer
