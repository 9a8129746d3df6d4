// Draws each kind of chart from made-up figures, in colour and in grey, as PNG
// images and as one A4 PDF page, for looking at the charts by eye after a change.
#include "charts/BarChart.h"
#include "charts/LineChart.h"
#include "charts/RingChart.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

// Seven days of two series each; every category carries a short label, a longer one that adds a
// day number counting up from 14, and one value per series.
ChartData week() {
    ChartData data;
    data.series = {QStringLiteral("Billable"), QStringLiteral("Non-billable")};
    data.unit = QStringLiteral("h");
    const QList<QList<double>> hours{{5, 1.5}, {6.25, 0.5}, {3, 2}, {7.5, 0},
                                     {4, 1},   {0, 2.5},    {0, 0}};
    const QStringList days{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                           QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                           QStringLiteral("Sun")};
    for (int i = 0; i < days.size(); ++i)
        data.categories.append(
            {days[i], days[i] + QStringLiteral(" %1 Dec").arg(14 + i), hours[i]});
    return data;
}

// A month of days: more labels than fit under the bars.
ChartData month() {
    ChartData data;
    data.series = {QStringLiteral("Billable"), QStringLiteral("Non-billable")};
    data.unit = QStringLiteral("h");
    for (int day = 1; day <= 31; ++day) {
        const bool weekend = day % 7 == 5 || day % 7 == 6;
        // Weekdays get 4 to 8 hours in half-hour steps from day * 37 % 9, so day 1 gives 4.5 and
        // day 2 gives 5. Weekends (day % 7 of 5 or 6, as days 5, 6, 12 and 13) get no billable
        // hours and one hour non-billable. Other days split 80/20.
        const double worked = weekend ? 0.0 : 4.0 + (day * 37 % 9) * 0.5;
        data.categories.append({QStringLiteral("%1 Dec").arg(day),
                                QString(),
                                {worked * 0.8, weekend ? 1.0 : worked * 0.2}});
    }
    return data;
}

// No series are set, so each client carries a single value, the form the ring chart is given.
ChartData clients() {
    ChartData data;
    data.unit = QStringLiteral("h");
    data.categories = {{QStringLiteral("Northwind Traders"), QString(), {42.5}},
                       {QStringLiteral("Acme Corporation"), QString(), {28}},
                       {QStringLiteral("Umbra Studio"), QString(), {12.25}},
                       {QStringLiteral("Zeta Logistics"), QString(), {6}},
                       {QStringLiteral("Other clients"), QString(), {3.5}}};
    return data;
}

// Four weeks, each with two values side by side, shared by the paired bar chart and the line
// chart.
ChartData periods() {
    ChartData data;
    data.series = {QStringLiteral("This month"), QStringLiteral("Last month")};
    data.unit = QStringLiteral("h");
    const QList<QList<double>> hours{{31, 28}, {36.5, 30}, {29, 34}, {38, 31}};
    for (int i = 0; i < hours.size(); ++i)
        data.categories.append({QStringLiteral("Week %1").arg(i + 1), QString(), hours[i]});
    return data;
}

// A chart with the name its image files are written under; the chart is owned here.
struct Sample {
    QString name;
    std::unique_ptr<Chart> chart;
};

std::vector<Sample> samples() {
    std::vector<Sample> list;
    // The lambda takes ownership of the new chart at once and sets its title and data before it
    // joins the list. The name is the file stem used in main.
    auto add = [&](const QString& name, Chart* chart, const QString& title, const ChartData& data) {
        chart->setTitle(title);
        chart->setData(data);
        list.push_back({name, std::unique_ptr<Chart>(chart)});
    };
    add(QStringLiteral("stacked"), new BarChart(BarChart::Layout::Stacked),
        QStringLiteral("Hours per day"), week());
    add(QStringLiteral("month"), new BarChart(BarChart::Layout::Stacked),
        QStringLiteral("Hours per day in December"), month());
    add(QStringLiteral("ring"), new RingChart, QStringLiteral("Hours per client"), clients());
    add(QStringLiteral("pairs"), new BarChart, QStringLiteral("This month against the last"),
        periods());
    add(QStringLiteral("line"), new LineChart, QStringLiteral("This month against the last"),
        periods());
    return list;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Exactly one argument, the output folder, is accepted; anything else prints the usage and
    // exits with 2.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: quorvane-chart-sample <folder>" << Qt::endl;
        return 2;
    }
    const QString folder = args.at(1);
    std::vector<Sample> list = samples();
    for (Sample& sample : list) {
        for (bool grey : {false, true}) {
            sample.chart->setGreyScale(grey);
            // Colour images show item 1 as focused and grey ones show none, so each chart is seen
            // both with and without focus.
            sample.chart->setFocusedItem(grey ? -1 : 1);
            QImage image(640, 360, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // A 12-pixel margin leaves a 616 by 336 area inside the 640 by 360 image.
            sample.chart->paint(painter, QRectF(image.rect()).adjusted(12, 12, -12, -12));
            painter.end();
            // For the sample named stacked this gives <folder>/stacked.png and
            // <folder>/stacked-grey.png.
            const QString path =
                QStringLiteral("%1/%2%3.png")
                    .arg(folder, sample.name, grey ? QStringLiteral("-grey") : QString());
            // The first failed save stops the run with exit 1; images already written stay.
            if (!image.save(path)) {
                QTextStream(stderr) << "Cannot write " << path << Qt::endl;
                return 1;
            }
        }
    }
    // One page as a report prints it: the charts in grey, one under the other.
    QPdfWriter pdf(folder + QStringLiteral("/charts.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    // Declared after the writer so it is destroyed first, ending the page before the PDF writer
    // closes the file.
    QPainter painter(&pdf);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QRectF page(QPointF(), QSizeF(pdf.width(), pdf.height()));
    // Each of the five charts gets an equal slice of the page height and draws in 90% of it,
    // leaving a gap below each.
    const double height = page.height() / double(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Charts at even positions are drawn in grey and the others in colour, none with focus.
        list[i].chart->setGreyScale(i % 2 == 0);
        list[i].chart->setFocusedItem(-1);
        list[i].chart->paint(painter, QRectF(0, height * double(i), page.width(), height * 0.9));
    }
    return 0;
}
