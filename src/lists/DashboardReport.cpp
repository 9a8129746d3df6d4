/*
 * Lays out a printed work summary of a DashboardContent as a BuiltReport of placed page items,
 * then shows it in a report preview. PageWriter holds the pages and a running y; header, figures,
 * chart and ranking each call room for the block they place, so a block starts a new page instead
 * of being split, and then move y past it. Charts are painted into 300 dpi images and placed as
 * pictures. finish adds the footer rule, footer text and "Page n of m" to every page once the page
 * count is known, so Build calls it last.
 */
#include "lists/DashboardReport.h"

#include "base/CommaText.h"
#include "base/TProgramOptions.h"
#include "charts/BarChart.h"
#include "charts/RingChart.h"
#include "lists/DashboardCharts.h"
#include "lists/DashboardPeriod.h"
#include "platform/Clock.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "reports/PrinterPaperSize.h"
#include "reports/ReportError.h"
#include "reports/ReportPreview.h"
#include "reports/ReportUnits.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

namespace DashboardReport {

namespace {

using ReportUnits::fromMm;

QString tr(const char* text) {
    return QCoreApplication::translate("DashboardReport", text);
}

// Grey for secondary text and a lighter grey for rules.
const QColor Muted(0x55, 0x5b, 0x66);
const QColor Rule(0xb8, 0xbe, 0xc8);

TextStyle style(double points, bool bold = false, const QColor& colour = Qt::black,
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    TextStyle s;
    s.pointSize = points;
    s.bold = bold;
    s.color = colour;
    s.alignment = alignment;
    return s;
}

double lineHeight(double points) {
    // The height of a text line in report units, with 1.45 times the font size for line spacing: a
    // 10-point line takes 14.5 points.
    return points * ReportUnits::PerPoint * 1.45;
}

// A chart drawn at print resolution, in colour, to be placed as a picture.
QImage chartImage(Chart& chart, const QSizeF& size) {
    constexpr double Dpi = 300.0;
    // The report size is converted to inches and then to 300 pixels per inch, so an area 6 inches
    // wide becomes 1800 pixels.
    const QSize pixels(int(size.width() / ReportUnits::PerInch * Dpi),
                       int(size.height() / ReportUnits::PerInch * Dpi));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // 300 dpi over 0.0254 metres per inch gives about 11811 dots per metre, so the image keeps its
    // print size.
    image.setDotsPerMeterX(int(Dpi / 0.0254));
    image.setDotsPerMeterY(int(Dpi / 0.0254));
    // A new QImage holds no defined pixels, so it is filled white before the chart is painted on
    // it.
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(7.5);
    painter.setFont(font);
    chart.paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// Places things down the pages, starting a page when the next does not fit.
class PageWriter {
public:
    PageWriter(PageSetup::Paper paper, QString footer) : m_footer(std::move(footer)) {
        m_report.page.paper = paper;
        // Two 8-point lines are kept free at the bottom for the footer that finish adds, so body
        // items end above it.
        m_area = m_report.page.printableRect().adjusted(0, 0, 0, -lineHeight(8) * 2);
        // Starting a page here makes sure page() always has a last page to add to.
        newPage();
    }

    double left() const { return m_area.left(); }
    double width() const { return m_area.width(); }
    double y() const { return m_y; }
    void down(double height) { m_y += height; }
    // A new page unless `height` fits below.
    void room(double height) {
        // A block that does not fit below the current y moves whole to the top of a new page.
        if (m_y + height > m_area.bottom())
            newPage();
    }

    void text(const QRectF& rect, const QString& text, const TextStyle& s) {
        PageItem item;
        item.rect = rect;
        item.text = text;
        item.style = s;
        // Items always go to the last page.
        page().items << item;
    }
    void line(double x1, double x2, double y, const QColor& colour, double width = 0.5) {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        // A line is stored as a rectangle of zero height from x1 to x2.
        item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
        item.style.color = colour;
        item.style.frameWidth = width;
        page().items << item;
    }
    void picture(const QRectF& rect, const QImage& image) {
        PageItem item;
        item.kind = PageItem::Kind::Picture;
        item.rect = rect;
        item.image = image;
        page().items << item;
    }

    BuiltReport finish() {
        const QRectF paper = m_report.page.printableRect();
        const double h = lineHeight(8);
        for (qsizetype i = 0; i < m_report.pages.size(); ++i) {
            BuiltPage& p = m_report.pages[i];
            // The footer text sits one 8-point line above the printable bottom, with its rule 40
            // units above it.
            const double top = paper.bottom() - h;
            PageItem rule;
            rule.kind = PageItem::Kind::Line;
            rule.band = BandType::PageFooter;
            rule.rect = QRectF(QPointF(paper.left(), top - 40), QPointF(paper.right(), top - 40));
            rule.style.color = Rule;
            rule.style.frameWidth = 0.5;
            p.items << rule;
            PageItem footer;
            footer.band = BandType::PageFooter;
            footer.rect = QRectF(paper.left(), top, paper.width() * 0.7, h);
            footer.text = m_footer;
            footer.style = style(8, false, Muted);
            p.items << footer;
            PageItem number = footer;
            number.rect = QRectF(paper.left() + paper.width() * 0.7, top, paper.width() * 0.3, h);
            // The total is known only now, after every page has been made.
            number.text = tr("Page %1 of %2").arg(i + 1).arg(m_report.pages.size());
            number.style = style(8, false, Muted, Qt::AlignRight | Qt::AlignVCenter);
            p.items << number;
        }
        return m_report;
    }

private:
    BuiltPage& page() { return m_report.pages.last(); }
    void newPage() {
        // Each new page starts again at the top of the area.
        m_report.pages << BuiltPage{};
        m_y = m_area.top();
    }

    BuiltReport m_report;
    QRectF m_area;
    QString m_footer;
    double m_y = 0;
};

void header(PageWriter& w, const QString& periodCaption, const DashboardContent& c) {
    // The address is comma-separated text, with each part on its own right-aligned line.
    const QStringList address = FromCommaText(options->AddressLine);
    // The right-hand column of company name and address keeps its own y, while the title lines on
    // the left move w.y().
    double right = w.y();
    if (!options->CompanyName.isEmpty()) {
        w.text(QRectF(w.left(), right, w.width(), lineHeight(13)), options->CompanyName,
               style(13, true, Qt::black, Qt::AlignRight | Qt::AlignVCenter));
        right += lineHeight(13);
    }
    for (const QString& line : address) {
        w.text(QRectF(w.left(), right, w.width(), lineHeight(8.5)), line,
               style(8.5, false, Muted, Qt::AlignRight | Qt::AlignVCenter));
        right += lineHeight(8.5);
    }
    w.text(QRectF(w.left(), w.y(), w.width() * 0.6, lineHeight(20)), tr("Work Summary"),
           style(20, true));
    w.down(lineHeight(20));
    const QLocale locale;
    const QString from = locale.toString(c.period.from, QLocale::LongFormat);
    const QString days =
        c.period.from == c.period.to
            ? from
            : tr("%1 to %2").arg(from, locale.toString(c.period.to, QLocale::LongFormat));
    w.text(QRectF(w.left(), w.y(), w.width() * 0.6, lineHeight(10.5)),
           tr("%1: %2").arg(periodCaption, days), style(10.5, false, Muted));
    w.down(lineHeight(10.5));
    w.text(QRectF(w.left(), w.y(), w.width() * 0.6, lineHeight(8.5)),
           tr("Made on %1").arg(FormatDayFullYear(Clock::now().date())), style(8.5, false, Muted));
    // The header ends below whichever column is taller, plus 3 mm: if the address ends 50 units
    // below y and the last left line is shorter, y moves down 50 plus 3 mm.
    w.down(std::max(lineHeight(8.5), right - w.y()) + fromMm(3));
    w.line(w.left(), w.left() + w.width(), w.y(), Qt::black, 1.0);
    w.down(fromMm(5));
}

void figures(PageWriter& w, const DashboardContent& c) {
    const QList<DashboardCharts::FigureText> all = DashboardCharts::Figures(c);
    const double gap = fromMm(4);
    // Three cells share the width with two gaps between them.
    const double cell = (w.width() - 2 * gap) / 3;
    const double height = lineHeight(8) * 2 + lineHeight(15);
    for (int i = 0; i < all.size(); ++i) {
        // Each row of three first makes room for itself, and every row after the first moves down
        // one row height, so all three cells of a row share one y.
        if (i % 3 == 0) {
            w.room(height + gap);
            if (i > 0)
                w.down(height + gap);
        }
        const double x = w.left() + (i % 3) * (cell + gap);
        const DashboardCharts::FigureText& f = all.at(i);
        w.line(x, x + cell, w.y(), Rule);
        // Each card opens with a rule, and its text starts 30 units below it.
        w.text(QRectF(x, w.y() + 30, cell, lineHeight(8)), f.caption.toUpper(),
               style(7.5, true, Muted));
        w.text(QRectF(x, w.y() + 30 + lineHeight(8), cell, lineHeight(15)), f.value,
               style(15, true));
        w.text(QRectF(x, w.y() + 30 + lineHeight(8) + lineHeight(15), cell, lineHeight(8)), f.note,
               style(7.5, false, Muted));
    }
    // The loop moves down only before a new row, so this steps past the last row.
    w.down(height + gap + fromMm(2));
}

void sectionTitle(PageWriter& w, const QString& title) {
    w.text(QRectF(w.left(), w.y(), w.width(), lineHeight(12)), title, style(12, true));
    w.down(lineHeight(12) + fromMm(1));
}

void chart(PageWriter& w, const QString& title, Chart& drawn, double heightMm) {
    const double height = fromMm(heightMm);
    // The title and the chart are fitted together, so a title never ends a page without its chart.
    w.room(lineHeight(12) + height);
    sectionTitle(w, title);
    w.picture(QRectF(w.left(), w.y(), w.width(), height),
              chartImage(drawn, QSizeF(w.width(), height)));
    w.down(height + fromMm(5));
}

// The ring on the left, the first rows of the ranking on the right.
void ranking(PageWriter& w, const QString& title, const QString& what,
             const QList<DashboardSums::Share>& shares, bool withOwner) {
    // At most 12 ranked rows are printed; the rest are counted in one closing line.
    constexpr int MostRows = 12;
    const double height = fromMm(58);
    w.room(lineHeight(12) + height);
    sectionTitle(w, title);
    RingChart ring;
    ring.setData(DashboardCharts::Ring(shares));
    const double ringWidth = w.width() * 0.47;
    w.picture(QRectF(w.left(), w.y(), ringWidth, height),
              chartImage(ring, QSizeF(ringWidth, height)));
    const double x = w.left() + ringWidth + fromMm(5);
    const double tableWidth = w.width() - ringWidth - fromMm(5);
    // Name, hours, amount, share.
    const double widths[] = {tableWidth * 0.46, tableWidth * 0.2, tableWidth * 0.22,
                             tableWidth * 0.12};
    const double row = lineHeight(8.5);
    // The table keeps its own y, so the ring is placed at w.y() while the rows go down beside it.
    double y = w.y();
    const auto cells = [&](const QStringList& texts, const TextStyle& first,
                           const TextStyle& rest) {
        double cx = x;
        for (int i = 0; i < texts.size(); ++i) {
            // The "and N more" line has one text, so only the first width is used for it.
            w.text(QRectF(cx, y, widths[i], row), texts.at(i), i == 0 ? first : rest);
            cx += widths[i];
        }
        y += row;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    cells({what, tr("Hours"), tr("Amount"), tr("Share")}, style(8, true, Muted),
          style(8, true, Muted, right));
    w.line(x, x + tableWidth, y, Rule);
    const QList<DashboardCharts::RankText> texts = DashboardCharts::Ranked(shares);
    for (int i = 0; i < texts.size() && i < MostRows; ++i) {
        const DashboardCharts::RankText& t = texts.at(i);
        // Projects show their client in parentheses; shares with no owner show the name alone.
        const QString name = withOwner && !t.owner.isEmpty()
                                 ? QStringLiteral("%1 (%2)").arg(t.name, t.owner)
                                 : t.name;
        cells({name, t.hours, t.amount, t.share}, style(8.5), style(8.5, false, Qt::black, right));
    }
    if (shares.size() > MostRows)
        cells({tr("and %1 more").arg(shares.size() - MostRows)}, style(8, false, Muted), style(8));
    // The section ends below the ring or the table, whichever is taller, plus 5 mm.
    w.down(std::max(height, y - w.y()) + fromMm(5));
}

} // namespace

BuiltReport Build(const DashboardContent& content, const QString& periodCaption,
                  PageSetup::Paper paper) {
    PageWriter w(paper, options->BottomText);
    header(w, periodCaption, content);
    figures(w, content);
    BarChart hours(BarChart::Layout::Stacked);
    hours.setData(DashboardCharts::Hours(content));
    chart(w, DashboardCharts::HoursTitle(content.step), hours, 58);
    // As on the page, the comparison appears only when there is a previous period.
    if (content.previous.from.isValid()) {
        BarChart compared(BarChart::Layout::SideBySide);
        compared.setData(DashboardCharts::Comparison(content));
        chart(w, DashboardCharts::ComparisonTitle(content), compared, 48);
    }
    ranking(w, tr("Clients"), tr("Client"), content.clients, false);
    ranking(w, tr("Projects"), tr("Project"), content.projects, true);
    if (!content.people.isEmpty()) {
        BarChart people(BarChart::Layout::Stacked);
        people.setData(DashboardCharts::People(content.people));
        chart(w, tr("Hours per person"), people, 55);
    }
    return w.finish();
}

void Preview(const DashboardContent& content, const QString& periodCaption, QWidget* parent) {
    try {
        ReportPreview preview(parent);
        // Building is inside the try too, so a ReportError raised while laying out the pages is
        // shown as a message instead of a preview.
        preview.setPages(Build(content, periodCaption, PrinterPaperSize()));
        ExecModal(preview);
    } catch (const ReportError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
    }
}

} // namespace DashboardReport
