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
    print(m_layout.firstBand(BandType::ReportSummary));
    endPage();
    numberPages();

    if (savedRow >= 0)
        m_data->moveTo(savedRow);
    return std::move(m_result);
}

void ReportBuilder::printRows() {
    const int rows = m_data ? m_data->rowCount() : 0;
    const ReportBand* master = m_layout.firstBand(BandType::MasterData);
    m_printingRows = true;
    QStringList previous;
    for (int row = 0; row < rows; ++row) {
        m_data->moveTo(row);
        const QStringList values = groupValues();
        int changed = 0;
        if (row > 0) {
            while (changed < values.size() && values.at(changed) == previous.at(changed))
                ++changed;
            if (changed < values.size()) {
                // A footer shows the group it closes: its last row is current.
                m_data->moveTo(row - 1);
                printGroupFooters(changed);
                m_data->moveTo(row);
            }
        }
        keepHeadersWithRow(changed, master);
        for (int level = changed; level < m_groupHeaders.size(); ++level)
            print(m_groupHeaders.at(level));
        print(master);
        previous = values;
    }
    if (rows > 0)
        printGroupFooters(0);
    m_printingRows = false;
}

// Group headers that would end a page go to the next one with their first row.
void ReportBuilder::keepHeadersWithRow(int fromLevel, const ReportBand* master) {
    // A stretching row is at least as tall as its band.
    double height = isShown(master) ? master->height() : 0.0;
    bool anyHeader = false;
    for (qsizetype level = fromLevel; level < m_groupHeaders.size(); ++level) {
        if (isShown(m_groupHeaders.at(level))) {
            height += m_groupHeaders.at(level)->height();
            anyHeader = true;
        }
    }
    if (anyHeader && m_bodyOnPage && m_y + height > bottomLimit()) {
        endPage();
        beginPage();
    }
}

void ReportBuilder::printGroupFooters(int fromLevel) {
    for (qsizetype level = m_groupFooters.size() - 1; level >= fromLevel; --level)
        print(m_groupFooters.at(level));
}

QStringList ReportBuilder::groupValues() {
    QStringList values;
    for (const ReportBand* header : m_groupHeaders) {
        values.append(header->condition().evaluate(
            [&](const QString& name) { return resolve(name, header->name()); }));
    }
    return values;
}

void ReportBuilder::print(const ReportBand* band) {
    if (!isShown(band))
        return;
    double height = band->height();
    QList<PageItem> items;
    // A band of fixed height is moved to a new page before it is evaluated, so
    // the old page's footer is evaluated before this band's values.
    if (!band->stretches()) {
        if (m_bodyOnPage && m_y + height > bottomLimit()) {
            endPage();
            beginPage();
        }
        items = evaluate(*band, &height);
    } else {
        items = evaluate(*band, &height);
        if (m_bodyOnPage && m_y + height > bottomLimit()) {
            endPage();
            beginPage();
        }
    }
    placeAt(std::move(items), m_y);
    m_y += height;
    m_bodyOnPage = true;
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

void ReportBuilder::numberPages() {
    const QString count = QString::number(m_result.pages.size());
    for (qsizetype i = 0; i < m_result.pages.size(); ++i) {
        const QString number = QString::number(i + 1);
        for (PageItem& item : m_result.pages[i].items) {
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
        return QLocale().toString(m_started.date(), LocaleFormats::shortDateFormat());
    if (upper == QLatin1String("TIME"))
        return QLocale().toString(m_started.time(), LocaleFormats::shortTimeFormat());
    throw ReportError(QStringLiteral("%1 refers to [%2], which is neither a variable nor a field.")
                          .arg(where, name));
}
