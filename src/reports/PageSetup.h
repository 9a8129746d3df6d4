#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

// A report's paper, orientation and margins; sizes in report units.
struct PageSetup {
    enum class Paper { A4, Letter };

    Paper paper = Paper::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{283.5, 283.5, 283.5, 283.5}; // 10 mm

    QPageSize pageSize() const;
    QSizeF size() const; // turned by the orientation
    QRectF printableRect() const;
    // The paper for a printer or PDF writer, with no margins of its own: the
    // report's margins are already part of where things are placed.
    QPageLayout layout() const;

    bool operator==(const PageSetup&) const = default;
};
