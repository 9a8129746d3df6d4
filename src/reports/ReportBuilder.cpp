#include "reports/ReportBuilder.h"

#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "reports/ReportDataSource.h"
#include "reports/ReportError.h"
#include "reports/ReportVariables.h"

#include <QLocale>

namespace {

// Page numbers are known only when the last page is done; these stand in for
// them until then, so no band is evaluated twice.
constexpr QChar PageNumberMark(0xE000);
constexpr QChar PageCountMark(0xE001);

bool isShown(const ReportBand* band) {
    return band && band->isVisible();
}

} // namespace

ReportBuilder::ReportBuilder(const ReportLayout& layout, ReportDataSource* data,
                             ReportVariables* variables)
    : m_layout(layout), m_data(data), m_variables(variables),
      m_pageFooter(layout.firstBand(BandType::PageFooter)) {
    for (const auto& band : layout.bands()) {
        if (band->type() != BandType::GroupHeader)
            continue;
        m_groupHeaders.append(band.get());
        const ReportBand* footer = nullptr;
        for (const auto& other : layout.bands()) {
            if (other->type() == BandType::GroupFooter &&
                other->groupHeaderName().compare(band->name(), Qt::CaseInsensitive) == 0)
                footer = other.get();
        }
        m_groupFooters.append(footer);
    }
}

BuiltReport ReportBuilder::build() {
    m_result = BuiltReport();
    m_result.page = m_layout.pageSetup();
    m_area = m_result.page.printableRect();
    m_started = Clock::now();
    if (m_variables)
        m_variables->buildStarted();
    const int savedRow = m_data ? m_data->currentRow() : -1;

    beginPage();
    print(m_layout.firstBand(BandType::ReportTitle));
    print(m_layout.firstBand(BandType::MasterHeader));
    printRows();
    endPage();

    if (savedRow >= 0)
        m_data->moveTo(savedRow);
    return std::move(m_result);
}

void ReportBuilder::printRows() {
    const int rows = m_data ? m_data->rowCount() : 0;
    const ReportBand* summary = m_layout.firstBand(BandType::ReportSummary);
    if (rows == 0) {
        print(summary);
        return;
    }
    const ReportBand* master = m_layout.firstBand(BandType::MasterData);
    const int levels = int(m_groupHeaders.size());
    m_printingRows = true;
    m_data->moveTo(0);
    QStringList values = groupValues();
    int opens = 0; // the outermost group level that starts with this row
    for (int row = 0; row < rows; ++row) {
        // The groups a row closes are known before any of its bands is
        // evaluated: the row is printed with their footers, never apart.
        int closes = 0;
        QStringList next;
        if (row + 1 < rows) {
            m_data->moveTo(row + 1);
            next = groupValues();
            while (closes < levels && values.at(closes) == next.at(closes))
                ++closes;
        }
        // A footer shows the group it closes, so its last row is current.
        m_data->moveTo(row);
        QList<const ReportBand*> bands(m_groupHeaders.begin() + opens, m_groupHeaders.end());
        bands.append(master);
        for (int level = levels - 1; level >= closes; --level)
            bands.append(m_groupFooters.at(level));
        printTogether(bands);
        values = next;
        opens = closes;
    }
    // The summary goes on alone: it never moves the last group off a page it fits on.
    printTogether({summary});
    m_printingRows = false;
}

QStringList ReportBuilder::groupValues() {
    QStringList values;
    for (const ReportBand* header : m_groupHeaders) {
        values.append(header->condition().evaluate(
            [&](const QString& name) { return resolve(name, header->name()); }));
    }
    return values;
}

// Bands that share a page: a row with the group headers it opens and the group
// footers it closes, so neither a header ends a page nor a footer starts one
// without a row of its group. Fixed heights are known before the bands are
// evaluated, so the page changes first and the old page's footer is evaluated
// before these bands' values; a stretching band's height is known only after.
void ReportBuilder::printTogether(const QList<const ReportBand*>& bands) {
    QList<const ReportBand*> shown;
    double least = 0;
    for (const ReportBand* band : bands) {
        if (isShown(band)) {
            shown.append(band);
            least += band->height();
        }
    }
    if (shown.isEmpty())
        return;
    if (!fits(least))
        newPage();
    QList<QList<PageItem>> items;
    QList<double> heights;
    double total = 0;
    for (const ReportBand* band : shown) {
        double height = 0;
        items.append(evaluate(*band, &height));
        heights.append(height);
        total += height;
    }
    if (!fits(total))
        newPage();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        placeAt(std::move(items[i]), m_y);
        m_y += heights.at(i);
    }
    m_bodyOnPage = true;
}

// Whatever the height, a page takes it when nothing of the body is on it yet.
bool ReportBuilder::fits(double height) const {
    return !m_bodyOnPage || m_y + height <= bottomLimit();
}

void ReportBuilder::newPage() {
    endPage();
    beginPage();
}

void ReportBuilder::beginPage() {
    m_result.pages.append(BuiltPage());
    m_y = m_area.top();
    m_bodyOnPage = false;
    const ReportBand* header = m_layout.firstBand(BandType::PageHeader);
    if (isShown(header)) {
        double height = 0;
        placeAt(evaluate(*header, &height), m_y);
        m_y += height;
    }
    // The column titles again above rows that go on from the page before.
    const ReportBand* titles = m_layout.firstBand(BandType::MasterHeader);
    if (m_printingRows && isShown(titles) && titles->repeatsOnNewPage()) {
        double height = 0;
        placeAt(evaluate(*titles, &height), m_y);
        m_y += height;
    }
}

void ReportBuilder::endPage() {
    if (!isShown(m_pageFooter))
        return;
    double height = 0;
    QList<PageItem> items = evaluate(*m_pageFooter, &height);
    placeAt(std::move(items), m_area.bottom() - height);
}

double ReportBuilder::bottomLimit() const {
    return m_area.bottom() - (isShown(m_pageFooter) ? m_pageFooter->height() : 0.0);
}

QList<PageItem> ReportBuilder::evaluate(const ReportBand& band, double* height) {
    *height = band.height();
    QList<PageItem> items;
    for (const auto& view : band.views()) {
        if (!view->isVisible())
            continue;
        PageItem item = view->toItem(
            m_area.width(), [&](const QString& name) { return resolve(name, view->name()); });
        item.band = band.type();
        if (view->stretches())
            *height = qMax(*height, item.rect.bottom());
        items.append(std::move(item));
    }
    // Stretching views end together at the band's bottom, so their frames line up.
    for (qsizetype i = 0, v = 0; i < items.size(); ++v) {
        if (!band.views()[v]->isVisible())
            continue;
        if (band.views()[v]->stretches())
            items[i].rect.setBottom(*height);
        ++i;
    }
    return items;
}

void ReportBuilder::placeAt(QList<PageItem> items, double y) {
    QList<PageItem>& page = m_result.pages.last().items;
    for (PageItem& item : items) {
        item.rect.translate(m_area.left(), y);
        page.append(std::move(item));
    }
}

void ReportBuilder::NumberPages(BuiltReport& report) {
    const QString count = QString::number(report.pages.size());
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        const QString number = QString::number(i + 1);
        for (PageItem& item : report.pages[i].items) {
            if (item.kind == PageItem::Kind::Text) {
                item.text.replace(PageNumberMark, number);
                item.text.replace(PageCountMark, count);
            }
        }
    }
}

QString ReportBuilder::resolve(const QString& name, const QString& where) {
    if (m_variables) {
        if (std::optional<QString> value = m_variables->value(name))
            return *value;
    }
    if (m_data && m_data->hasField(name))
        return m_data->currentRow() >= 0 ? m_data->fieldText(name) : QString();
    const QString upper = name.toUpper();
    if (upper == QLatin1String("PAGE"))
        return QString(PageNumberMark);
    if (upper == QLatin1String("PAGES"))
        return QString(PageCountMark);
    if (upper == QLatin1String("DATE"))
        return QLocale().toString(m_started.date(), LocaleFormats::shortDateFormatFullYear());
    if (upper == QLatin1String("TIME"))
        return QLocale().toString(m_started.time(), LocaleFormats::shortTimeFormat());
    throw ReportError(QStringLiteral("%1 refers to [%2], which is neither a variable nor a field.")
                          .arg(where, name));
}
