#include "reports/PageSetup.h"

#include "reports/ReportUnits.h"

QPageSize PageSetup::pageSize() const {
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

QSizeF PageSetup::size() const {
    const QSizeF mm = pageSize().size(QPageSize::Millimeter);
    const QSizeF units(ReportUnits::fromMm(mm.width()), ReportUnits::fromMm(mm.height()));
    return orientation == QPageLayout::Landscape ? units.transposed() : units;
}

QRectF PageSetup::printableRect() const {
    return QRectF(QPointF(), size()).marginsRemoved(margins);
}

QPageLayout PageSetup::layout() const {
    return QPageLayout(pageSize(), orientation, QMarginsF());
}
