#include "charts/BarChart.h"
#include "charts/ChartTicks.h"
#include "charts/ChartView.h"
#include "charts/LineChart.h"
#include "charts/RingChart.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

const QColor Blue(0x0072B2);
const QColor Orange(0xE69F00);
const QColor Green(0x009E73);

ChartData::Category day(const QString& label, QList<double> values,
                        const QString& spoken = QString()) {
    return {label, spoken, values};
}

ChartData hours(QList<ChartData::Category> days, QStringList series = {}) {
    ChartData data;
    data.series = series;
    data.categories = days;
    data.unit = QStringLiteral("h");
    return data;
}

QImage render(const Chart& chart, QSize size = QSize(480, 320)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    chart.paint(painter, QRectF(image.rect()));
    return image;
}

// Where a chart painted by `render` puts an item.
QRectF itemBox(const Chart& chart, int item, QSize size = QSize(480, 320)) {
    QImage device(size, QImage::Format_RGB32);
    return chart
        .itemShape(item, QRectF(QPoint(), size), QFont(QStringLiteral("DejaVu Sans"), 9), &device)
        .boundingRect();
}

// The rows of column `x` painted exactly `colour`, as [top, bottom]; empty when none.
struct Run {
    int top = -1;
    int bottom = -1;
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Run runOf(const QImage& image, int x, const QColor& colour) {
    Run run;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) != colour)
            continue;
        if (run.top < 0)
            run.top = y;
        run.bottom = y;
    }
    return run;
}

bool isGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT

private slots:
    void ticks_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("a day's hours") << 0.0 << 6.5 << QList<double>{0, 2, 4, 6, 8};
        QTest::newRow("ends on a tick") << 0.0 << 10.0 << QList<double>{0, 2, 4, 6, 8, 10};
        QTest::newRow("tenths") << 0.0 << 0.37 << QList<double>{0, 0.1, 0.2, 0.3, 0.4};
        QTest::newRow("money") << 0.0 << 1234.0 << QList<double>{0, 500, 1000, 1500};
        QTest::newRow("below zero") << -2.0 << 4.0 << QList<double>{-2, 0, 2, 4};
        QTest::newRow("all below zero") << -7.0 << -1.0 << QList<double>{-8, -6, -4, -2, 0};
        QTest::newRow("one value") << 3.5 << 3.5 << QList<double>{0, 1, 2, 3, 4};
        QTest::newRow("nothing") << 0.0 << 0.0 << QList<double>{0, 0.2, 0.4, 0.6, 0.8, 1};
    }
    void ticks() {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QList<double>, ticks);
        QCOMPARE(ChartTicks(low, high, 5), ticks);
    }

    // Heights from the zero line in proportion to the values, a zero drawing
    // nothing, a negative bar going down as far as its value.
    void barHeightsFollowTheValues() {
        BarChart chart;
        chart.setData(hours({day(QStringLiteral("Mon"), {2}), day(QStringLiteral("Tue"), {4}),
                             day(QStringLiteral("Wed"), {8}), day(QStringLiteral("Thu"), {0}),
                             day(QStringLiteral("Fri"), {-4})}));
        const QImage image = render(chart);
        QList<Run> bars;
        for (int i = 0; i < 5; ++i)
            bars << runOf(image, int(itemBox(chart, i).center().x()), Blue);
        QString heights;
        for (const Run& bar : bars)
            heights += QStringLiteral(" %1-%2").arg(bar.top).arg(bar.bottom);
        QVERIFY2(bars[0].height() > 10, qPrintable(heights));
        QVERIFY(std::abs(bars[1].height() - 2 * bars[0].height()) <= 2);
        QVERIFY(std::abs(bars[2].height() - 2 * bars[1].height()) <= 2);
        QCOMPARE(bars[3].height(), 0);
        // All stand on one line; the negative one hangs from it.
        QVERIFY(std::abs(bars[0].bottom - bars[2].bottom) <= 1);
        QVERIFY(std::abs(bars[4].top - bars[0].bottom) <= 3);
        QVERIFY(std::abs(bars[4].height() - bars[1].height()) <= 2);
    }

    // Billable at the bottom, non-billable on it, each as tall as its hours.
    void stackedPartsInOrder() {
        BarChart chart(BarChart::Layout::Stacked);
        chart.setData(
            hours({day(QStringLiteral("Mon"), {5, 1.5}), day(QStringLiteral("Tue"), {2, 0})},
                  {QStringLiteral("Billable"), QStringLiteral("Non-billable")}));
        const QImage image = render(chart);
        const int mon = int(itemBox(chart, 0).center().x());
        const Run billable = runOf(image, mon, Blue);
        const Run other = runOf(image, mon, Orange);
        QVERIFY(other.bottom < billable.top);
        QVERIFY(billable.top - other.bottom <= 3); // one bar, a seam between
        QVERIFY(std::abs(other.height() * 5 - billable.height() * 1.5) <= 10);
        const int tue = int(itemBox(chart, 1).center().x());
        QCOMPARE(runOf(image, tue, Orange).height(), 0);
        QVERIFY(std::abs(runOf(image, tue, Blue).height() * 5 - billable.height() * 2) <= 10);
        QVERIFY(std::abs(runOf(image, tue, Blue).bottom - billable.bottom) <= 1);
    }

    // Points at heights in proportion to their values over the zero line.
    void linePointsFollowTheValues() {
        LineChart chart;
        chart.setData(hours({day(QStringLiteral("W1"), {0}), day(QStringLiteral("W2"), {1}),
                             day(QStringLiteral("W3"), {3})}));
        const QImage image = render(chart);
        QList<double> centres;
        for (int i = 0; i < 3; ++i) {
            const Run marker = runOf(image, int(itemBox(chart, i).center().x()), Blue);
            QVERIFY(marker.height() > 0);
            centres << (marker.top + marker.bottom) / 2.0;
        }
        const double one = centres[0] - centres[1];
        QVERIFY(one > 10);
        QVERIFY(std::abs((centres[0] - centres[2]) - 3 * one) <= 3);
    }

    // Segments from twelve o'clock clockwise in proportion to the values,
    // together the whole ring: no gap, nothing drawn twice.
    void ringSharesMakeTheWholeRing() {
        RingChart chart;
        chart.setData(hours({day(QStringLiteral("Acme"), {1}), day(QStringLiteral("Zeta"), {1}),
                             day(QStringLiteral("Umbra"), {2})}));
        const QImage image = render(chart, QSize(520, 300));
        const auto coloured = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c == Blue || c == Orange || c == Green;
        };
        // The ring is the first block of coloured columns from the left; the
        // seam at twelve o'clock splits it.
        int left = -1;
        int right = -1;
        for (int x = 0; x < image.width() && (left < 0 || x - right <= 3); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (coloured(x, y)) {
                    left = left < 0 ? x : left;
                    right = x;
                    break;
                }
            }
        }
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = left; x <= right; ++x) {
                if (coloured(x, y)) {
                    top = std::min(top, y);
                    bottom = y;
                }
            }
        }
        const QPointF centre((left + right) / 2.0, (top + bottom) / 2.0);
        const double radius = (right - left) / 2.0 * 0.8; // between the hole and the edge
        QVERIFY(radius > 40);
        for (int degrees = 1; degrees < 360; degrees += 2) {
            if (degrees % 90 < 2 || degrees % 90 > 88)
                continue; // the seams
            const double a = qDegreesToRadians(double(degrees));
            const QPoint at = (centre + QPointF(std::sin(a), -std::cos(a)) * radius).toPoint();
            const QColor expected = degrees < 90 ? Blue : degrees < 180 ? Orange : Green;
            QVERIFY2(image.pixelColor(at) == expected,
                     qPrintable(QStringLiteral("%1 degrees: %2 at %3,%4 (%5 %6 %7 %8)")
                                    .arg(degrees)
                                    .arg(image.pixelColor(at).name())
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(left)
                                    .arg(right)
                                    .arg(top)
                                    .arg(bottom)));
        }
        QCOMPARE(chart.itemText(2), QStringLiteral("Umbra: 2 h, 50%"));
    }

    // Nothing to draw says so, in the middle, and has no items to focus.
    void noData_data() {
        QTest::addColumn<std::function<Chart*()>>("make");
        QTest::addColumn<ChartData>("data");
        const ChartData none = hours({});
        const ChartData zeros =
            hours({day(QStringLiteral("Mon"), {0}), day(QStringLiteral("Tue"), {0, 0})});
        const auto bars = [] { return static_cast<Chart*>(new BarChart); };
        const auto ring = [] { return static_cast<Chart*>(new RingChart); };
        const auto line = [] { return static_cast<Chart*>(new LineChart); };
        QTest::newRow("bars, no days") << std::function<Chart*()>(bars) << none;
        QTest::newRow("bars, zeros") << std::function<Chart*()>(bars) << zeros;
        QTest::newRow("ring, no clients") << std::function<Chart*()>(ring) << none;
        QTest::newRow("ring, zeros") << std::function<Chart*()>(ring) << zeros;
        QTest::newRow("line, zeros") << std::function<Chart*()>(line) << zeros;
    }
    void noData() {
        QFETCH(std::function<Chart*()>, make);
        QFETCH(ChartData, data);
        const std::unique_ptr<Chart> chart(make());
        chart->setData(data);
        chart->setFocusedItem(0);
        QCOMPARE(chart->itemCount(), 0);
        const QImage image = render(*chart);
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        // One short line of text about the middle, and nothing else.
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.width() < 120 && ink.height() < 24);
        QVERIFY(std::abs(ink.center().x() - 240) < 4 && std::abs(ink.center().y() - 160) < 4);
    }

    // For print: every pixel grey, the two parts of a bar still far apart.
    void greyScaleTellsSeriesApart() {
        BarChart chart(BarChart::Layout::Stacked);
        chart.setGreyScale(true);
        chart.setData(hours({day(QStringLiteral("Mon"), {5, 5})},
                            {QStringLiteral("Billable"), QStringLiteral("Non-billable")}));
        const QImage image = render(chart);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(isGrey(image.pixel(x, y)));
        }
        const QRectF bar = itemBox(chart, 0);
        const auto lightness = [&](double part) {
            int sum = 0;
            int n = 0;
            for (int y = int(bar.top() + bar.height() * part);
                 y < int(bar.top() + bar.height() * (part + 0.2)); ++y) {
                for (int x = int(bar.left() + 8); x < int(bar.right() - 8); ++x, ++n)
                    sum += qGray(image.pixel(x, y));
            }
            return sum / std::max(n, 1);
        };
        QVERIFY(std::abs(lightness(0.15) - lightness(0.65)) > 60);
    }

    // Tab reaches the chart; the arrows move from bar to bar, each marked and
    // read out with its values; Enter opens the one focused.
    void keyboardAndScreenReader() {
        auto* chart = new BarChart(BarChart::Layout::Stacked);
        ChartView view{std::unique_ptr<Chart>(chart)};
        view.setTitle(QStringLiteral("Hours per day"));
        view.setData(hours({day(QStringLiteral("Mon"), {5, 1.5}, QStringLiteral("Mon 14 Dec")),
                            day(QStringLiteral("Tue"), {2, 0}, QStringLiteral("Tue 15 Dec")),
                            day(QStringLiteral("Wed"), {0, 0}, QStringLiteral("Wed 16 Dec"))},
                           {QStringLiteral("Billable"), QStringLiteral("Non-billable")}));
        view.resize(480, 320);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
        view.clearFocus();
        const QImage before = view.grab().toImage();
        view.setFocus();
        QTRY_VERIFY(view.hasFocus());

        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(reader->role(), QAccessible::Chart);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Hours per day"));
        QCOMPARE(reader->childCount(), 3);
        QCOMPARE(reader->focusChild()->text(QAccessible::Name),
                 QStringLiteral("Mon 14 Dec: 6.5 h, Billable 5 h, Non-billable 1.5 h"));
        QVERIFY(reader->focusChild()->state().focused);

        // The mark is drawn round the focused bar, and nowhere else.
        const QImage marked = view.grab().toImage();
        const QRect around = view.itemRect(0).toAlignedRect().adjusted(-8, -8, 8, 8);
        QRect changed;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) != marked.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!changed.isEmpty());
        QVERIFY2(around.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(changed.x())
                                                          .arg(changed.y())
                                                          .arg(changed.width())
                                                          .arg(changed.height())));

        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.currentItem(), 1);
        QCOMPARE(reader->focusChild()->text(QAccessible::Name),
                 QStringLiteral("Tue 15 Dec: 2 h, Billable 2 h, Non-billable 0 h"));
        QCOMPARE(reader->indexOfChild(reader->focusChild()), 1);
        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&view, Qt::Key_Right); // stays on the last
        QCOMPARE(reader->focusChild()->text(QAccessible::Name),
                 QStringLiteral("Wed 16 Dec: 0 h, Billable 0 h, Non-billable 0 h"));
        QTest::keyClick(&view, Qt::Key_Home);
        QTest::keyClick(&view, Qt::Key_Left); // stays on the first
        QCOMPARE(view.currentItem(), 0);
        QSignalSpy opened(&view, &ChartView::itemActivated);
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toInt(), 1);

        // Hovering a bar shows what it reads out.
        const QPoint onTue = view.itemRect(1).center().toPoint();
        QHelpEvent hover(QEvent::ToolTip, onTue, view.mapToGlobal(onTue));
        QApplication::sendEvent(&view, &hover);
        QTRY_COMPARE(QToolTip::text(),
                     QStringLiteral("Tue 15 Dec: 2 h, Billable 2 h, Non-billable 0 h"));

        // A click opens the bar clicked; beside the bars nothing opens.
        QTest::mouseClick(&view, Qt::LeftButton, {}, view.itemRect(0).center().toPoint());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(view.currentItem(), 0);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(opened.size(), 2);

        // New figures with no hours: nothing to focus, and it says so.
        view.setData(hours({}));
        QCOMPARE(reader->childCount(), 0);
        QCOMPARE(view.currentItem(), -1);
        QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("No data"));
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
