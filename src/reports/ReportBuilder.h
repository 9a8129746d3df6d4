#pragma once

#include "reports/BuiltReport.h"
#include "reports/ReportLayout.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class ReportDataSource;
class ReportVariables;

// Lays a report's bands out on pages, one pass over the rows: every band is
// evaluated once, in the order it prints, so the program's running totals see
// each row and each group footer exactly once.
class ReportBuilder {
public:
    ReportBuilder(const ReportLayout& layout, ReportDataSource* data, ReportVariables* variables);

    // Throws ReportError for a reference that nothing answers. [PAGE] and
    // [PAGES] stand as marks until NumberPages.
    BuiltReport build();
    // Puts the page numbers and count in place of their marks, so reports
    // built one after the other number their pages as one.
    static void NumberPages(BuiltReport& report);

private:
    void printRows();
    QStringList groupValues();

    void print(const ReportBand* band) { printTogether({band}); }
    void printTogether(const QList<const ReportBand*>& bands);
    bool fits(double height) const;
    void newPage();
    void beginPage();
    void endPage();
    QList<PageItem> evaluate(const ReportBand& band, double* height);
    void placeAt(QList<PageItem> items, double y);
    double bottomLimit() const;

    QString resolve(const QString& name, const QString& where);

    const ReportLayout& m_layout;
    ReportDataSource* m_data;
    ReportVariables* m_variables;
    QList<const ReportBand*> m_groupHeaders;
    QList<const ReportBand*> m_groupFooters; // null where a group has no footer
    const ReportBand* m_pageFooter;

    BuiltReport m_result;
    QRectF m_area;
    double m_y = 0;
    bool m_bodyOnPage = false;
    bool m_printingRows = false;
    QDateTime m_started;
};
