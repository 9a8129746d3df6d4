#include "MemoryTable.h"
#include "TotalsVariables.h"
#include "ZipReader.h"
#include "reports/CsvExport.h"
#include "reports/HtmlExport.h"
#include "reports/HtmlPagesExport.h"
#include "reports/HtmlTableExport.h"
#include "reports/PageRenderer.h"
#include "reports/PdfExport.h"
#include "reports/PlainTextExport.h"
#include "reports/Report.h"
#include "reports/ReportPagesFile.h"
#include "reports/ReportUnits.h"
#include "reports/ReportVariables.h"
#include "reports/RtfExport.h"
#include "reports/TextLayoutExport.h"
#include "reports/XlsxExport.h"
#include "support/DelimitedText.h"
#include "support/FullDevice.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

constexpr int Rows = 100;
const QString Tricky = QStringLiteral("Café ☕; \"quoted\" <b>&amp {x\\y}");

QString notesOf(int row) {
    return row == 5 ? Tricky : QStringLiteral("Row %1").arg(row);
}

class CountVariable : public ReportVariables {
public:
    std::optional<QString> value(const QString& name) override {
        if (name == QLatin1String("COUNT"))
            return QString::number(Rows);
        return std::nullopt;
    }
};

// 100 rows over three pages; row 5 holds characters every format must escape.
BuiltReport sampleReport() {
    MemoryTable table({QStringLiteral("DATE"), QStringLiteral("NOTES"), QStringLiteral("HOURS")});
    for (int i = 0; i < Rows; ++i)
        table.append({QStringLiteral("2024-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                      notesOf(i), QString::number(i % 7 + 1)});
    CountVariable count;
    Report report;
    if (!report.load(QStringLiteral(REPORT_TEST_FILES "exports.frf")))
        qFatal("%s", qPrintable(report.errorString()));
    report.setDataSource(&table);
    report.setVariables(&count);
    if (!report.build())
        qFatal("%s", qPrintable(report.errorString()));
    return report.pages();
}

QString readText(const QString& fileName) {
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The cells of the first worksheet, by reference ("B3"), shared strings resolved.
QMap<QString, QString> readSheet(const QMap<QString, QByteArray>& zip, QStringList* numbers) {
    QStringList shared;
    QXmlStreamReader strings(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    while (strings.readNextStartElement() || !strings.atEnd()) {
        if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared.append(strings.readElementText());
        else if (!strings.isStartElement())
            strings.readNext();
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
            if (type.isEmpty())
                numbers->append(ref);
        }
    }
    return cells;
}

// A timesheet list whose titles are wider than the columns below them and whose
// column titles are white on a blue fill.
BuiltReport timesheetReport() {
    MemoryTable table({QStringLiteral("PROJECT"), QStringLiteral("DATE_TEXT"),
                       QStringLiteral("NOTES"), QStringLiteral("HOURS"),
                       QStringLiteral("CATEGORY")});
    for (int i = 0; i < 4; ++i)
        table.append({QStringLiteral("Project %1").arg(QChar(u'A' + i / 2)),
                      QStringLiteral("2024-02-0%1").arg(i + 1), QStringLiteral("Row %1").arg(i),
                      QString::number(i + 1), QStringLiteral("Design")});
    TotalsVariables variables(table);
    Report report;
    if (!report.load(QStringLiteral(REPORT_TEST_FILES "timesheets.frf")))
        qFatal("%s", qPrintable(report.errorString()));
    report.setDataSource(&table);
    report.setVariables(&variables);
    if (!report.build())
        qFatal("%s", qPrintable(report.errorString()));
    return report.pages();
}

// A cell of a table export as a reader of the file sees it; colours as #rrggbb,
// no fill as empty.
struct SeenCell {
    int column = 0;
    int span = 1;
    QString text;
    QString colour;
    QString fill;
};
using SeenRows = QList<QList<SeenCell>>;

QString captured(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1);
}

SeenRows readHtmlTable(const QString& fileName) {
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*)</tr>"));
    static const QRegularExpression cellPattern(
        QStringLiteral("<td(?: colspan=\"(\\d+)\")?(?: style=\"([^\"]*)\")?>(.*?)</td>"));
    SeenRows rows;
    for (const auto& tr : rowPattern.globalMatch(readText(fileName))) {
        QList<SeenCell> cells;
        int column = 0;
        for (const auto& td : cellPattern.globalMatch(tr.captured(1))) {
            const QString style = td.captured(2);
            const SeenCell cell{column, qMax(1, td.captured(1).toInt()), td.captured(3),
                                captured(style, QStringLiteral("(?:^|;)color:(#\\w{6})")),
                                captured(style, QStringLiteral("background:(#\\w{6})"))};
            column += cell.span;
            if (!cell.text.isEmpty())
                cells.append(cell);
        }
        rows.append(cells);
    }
    return rows;
}

SeenRows readRtf(const QString& fileName) {
    const QString rtf = readText(fileName);
    QStringList colours{QString()};
    static const QRegularExpression entry(
        QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);"));
    for (const auto& c :
         entry.globalMatch(captured(rtf, QStringLiteral("\\{\\\\colortbl;([^}]*)\\}"))))
        colours.append(
            QColor(c.captured(1).toInt(), c.captured(2).toInt(), c.captured(3).toInt()).name());
    SeenRows rows;
    for (const QString& row : rtf.split(QStringLiteral("\\trowd")).mid(1)) {
        const QString layout = row.section(QLatin1Char('\n'), 0, 0);
        const QStringList definitions = layout.split(QStringLiteral("\\cellx"));
        const QStringList contents =
            row.section(QLatin1Char('\n'), 1).split(QStringLiteral("\\cell\n"));
        QList<SeenCell> cells;
        for (int c = 0; c + 1 < definitions.size(); ++c) {
            if (definitions.at(c).contains(QLatin1String("\\clmrg"))) {
                if (!cells.isEmpty() && cells.last().column + cells.last().span == c)
                    ++cells.last().span;
                continue;
            }
            const QString text = captured(contents.value(c), QStringLiteral("\\{[^ ]* (.*)\\}$"));
            if (text.isEmpty())
                continue;
            const QString fill = captured(definitions.at(c), QStringLiteral("\\\\clcbpat(\\d+)"));
            cells.append(
                {c, 1, text,
                 colours.value(captured(contents.value(c), QStringLiteral("\\\\cf(\\d+)")).toInt()),
                 fill.isEmpty() ? QString() : colours.value(fill.toInt())});
        }
        rows.append(cells);
    }
    return rows;
}

// Column and row, from 0, of a reference such as "C12".
std::pair<int, int> cellAt(QStringView ref) {
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        column = column * 26 + (ref.at(i).unicode() - 'A' + 1);
    return {column - 1, ref.mid(i).toInt() - 1};
}

// The font colours, fill colours and the (font, fill) of each cell format of a workbook.
struct XlsxStyles {
    QStringList fontColours, fills;
    QList<std::pair<int, int>> formats;

    explicit XlsxStyles(const QByteArray& xml) {
        QXmlStreamReader styles(xml);
        bool inCellFormats = false;
        while (!styles.atEnd()) {
            styles.readNext();
            const auto name = styles.name();
            if (styles.isEndElement() && name == QLatin1String("cellXfs"))
                inCellFormats = false;
            if (!styles.isStartElement())
                continue;
            const QXmlStreamAttributes a = styles.attributes();
            const QString rgb =
                QLatin1Char('#') + a.value(QLatin1String("rgb")).mid(2).toString().toLower();
            if (name == QLatin1String("font"))
                fontColours.append(QStringLiteral("#000000"));
            else if (name == QLatin1String("color") && !fontColours.isEmpty() &&
                     a.hasAttribute(QLatin1String("rgb")))
                fontColours.last() = rgb;
            else if (name == QLatin1String("fill"))
                fills.append(QString());
            else if (name == QLatin1String("fgColor") && a.hasAttribute(QLatin1String("rgb")))
                fills.last() = rgb;
            else if (name == QLatin1String("cellXfs"))
                inCellFormats = true;
            else if (name == QLatin1String("xf") && inCellFormats)
                formats.append({a.value(QLatin1String("fontId")).toInt(),
                                a.value(QLatin1String("fillId")).toInt()});
        }
    }
};

SeenRows readXlsx(const QString& fileName) {
    const QMap<QString, QByteArray> zip = readZip(fileName);
    QStringList numbers;
    const QMap<QString, QString> texts = readSheet(zip, &numbers);
    const XlsxStyles styles(zip.value(QStringLiteral("xl/styles.xml")));
    SeenRows rows;
    auto rowAt = [&rows](int row) -> QList<SeenCell>& {
        if (rows.size() <= row)
            rows.resize(row + 1);
        return rows[row];
    };
    QXmlStreamReader sheet(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        const QString ref = a.value(QLatin1String("r")).toString();
        if (sheet.name() == QLatin1String("c") && !texts.value(ref).isEmpty()) {
            const auto [column, row] = cellAt(ref);
            const auto [font, fill] = styles.formats.value(a.value(QLatin1String("s")).toInt());
            rowAt(row).append({column, 1, texts.value(ref), styles.fontColours.value(font),
                               styles.fills.value(fill)});
        } else if (sheet.name() == QLatin1String("mergeCell")) {
            const QStringList ends =
                a.value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
            const auto [first, row] = cellAt(ends.first());
            for (SeenCell& cell : rowAt(row)) {
                if (cell.column == first)
                    cell.span = cellAt(ends.last()).first - first + 1;
            }
        }
    }
    return rows;
}

// The first cell whose text begins with the given one.
const SeenCell* findCell(const SeenRows& rows, const QString& text) {
    for (const QList<SeenCell>& cells : rows) {
        for (const SeenCell& cell : cells) {
            if (cell.text.startsWith(text))
                return &cell;
        }
    }
    return nullptr;
}

} // namespace

class TestReportExports : public QObject {
    Q_OBJECT

    BuiltReport m_report;
    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    // A right-aligned total wider than its box prints all its digits, past the
    // box's left edge, never cut to a smaller number.
    void lineWiderThanItsBoxShowsWhole() {
        BuiltReport report;
        PageItem total;
        total.rect = QRectF(2000, 1000, 150, 120);
        total.text = QStringLiteral("100030:07:00");
        total.style.alignment = Qt::AlignRight | Qt::AlignVCenter;
        report.pages.append(BuiltPage{{total}});
        const QImage page = PageRenderer::toImage(report, 0, 72);
        const double scale = 72 / ReportUnits::PerInch;
        int inked = 0;
        for (int y = int(1000 * scale); y < int(1120 * scale); ++y) {
            for (int x = 0; x < int(2000 * scale) - 2; ++x)
                inked += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY(inked > 0);
    }

    void initTestCase() {
        m_report = sampleReport();
        QCOMPARE(m_report.pages.size(), 3);
    }

    void csvRowsAndDelimiter_data() {
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("semicolon by default") << QString();
        QTest::newRow("comma") << ",";
        QTest::newRow("tab") << "\t";
    }
    void csvRowsAndDelimiter() {
        QFETCH(QString, delimiter);
        CsvExport csv;
        QCOMPARE(csv.delimiter(), QStringLiteral(";"));
        if (!delimiter.isEmpty())
            csv.setDelimiter(delimiter);
        QVERIFY(csv.write(m_report, path("out.csv")));
        QFile file(path("out.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows =
            ParseDelimited(QString::fromUtf8(bytes.mid(3)), csv.delimiter().at(0));

        // The page header once at the top, the column titles, every row, the
        // summary and the last page's footer: no page bands between the rows.
        QCOMPARE(rows.size(), 1 + 1 + Rows + 1 + 1);
        QCOMPARE(rows.at(0).first(), QStringLiteral("Quorvane Test Company"));
        QCOMPARE(rows.at(1).mid(0, 3), (QStringList{QStringLiteral("Date"), QStringLiteral("Notes"),
                                                    QStringLiteral("Hours")}));
        for (int i = 0; i < Rows; ++i)
            QCOMPARE(rows.at(2 + i).at(1), notesOf(i));
        QCOMPARE(rows.at(7).at(2), QStringLiteral("6"));
        QVERIFY(rows.last().join(QString()).contains(QLatin1String("Page 3 of 3")));
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), rows.first().size());
    }

    void csvRefusesAQuoteAsDelimiter() {
        CsvExport csv;
        csv.setDelimiter(QStringLiteral("\""));
        QVERIFY(!csv.write(m_report, path("quote.csv")));
        QVERIFY(!QFile::exists(path("quote.csv")));
    }

    void xlsxOpensWithCellsAndNumbers() {
        XlsxExport xlsx;
        QVERIFY2(xlsx.write(m_report, path("out.xlsx")), qPrintable(xlsx.errorString()));
        const QMap<QString, QByteArray> zip = readZip(path("out.xlsx"));
        QVERIFY(zip.contains(QStringLiteral("[Content_Types].xml")));
        QVERIFY(zip.contains(QStringLiteral("xl/workbook.xml")));
        QStringList numbers;
        const QMap<QString, QString> cells = readSheet(zip, &numbers);
        QCOMPARE(cells.value(QStringLiteral("A1")), QStringLiteral("Quorvane Test Company"));
        QCOMPARE(cells.value(QStringLiteral("B2")), QStringLiteral("Notes"));
        QCOMPARE(cells.value(QStringLiteral("B8")), Tricky);
        QCOMPARE(cells.value(QStringLiteral("C8")), QStringLiteral("6"));
        QVERIFY(numbers.contains(QStringLiteral("C8")));
        QVERIFY(!numbers.contains(QStringLiteral("A8")));
        QCOMPARE(cells.value(QStringLiteral("B%1").arg(2 + Rows)), QStringLiteral("Row 99"));
    }

    void htmlAndRtfHoldTheText_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("expected");
        const QString escapedHtml =
            QStringLiteral("Café ☕; &quot;quoted&quot; &lt;b&gt;&amp;amp {x\\y}");
        QTest::newRow("HTML") << "html"
                              << QStringList{escapedHtml, "Page 1 of 3", "Page 3 of 3", "Row 99"};
        QTest::newRow("HTML table") << "htm" << QStringList{escapedHtml, "<td", "Row 99"};
        QTest::newRow("RTF") << "rtf"
                             << QStringList{"{\\rtf1",
                                            "Caf\\u233? \\u9749?; \"quoted\" <b>&amp "
                                            "\\{x\\\\y\\}",
                                            "Page 1 of 3", "Row 99", "\\paperw11906"};
    }
    void htmlAndRtfHoldTheText() {
        QFETCH(QString, format);
        QFETCH(QStringList, expected);
        std::unique_ptr<ReportExport> exporter;
        if (format == QLatin1String("html"))
            exporter = std::make_unique<HtmlExport>();
        else if (format == QLatin1String("htm"))
            exporter = std::make_unique<HtmlTableExport>();
        else
            exporter = std::make_unique<RtfExport>();
        const QString file = m_dir.filePath(QStringLiteral("out.") + format);
        QVERIFY(exporter->write(m_report, file));
        const QString text = readText(file);
        for (const QString& part : expected)
            QVERIFY2(text.contains(part), qPrintable(part));
        if (format == QLatin1String("rtf"))
            QCOMPARE(text.count(QLatin1String("\\page")), 2);
    }

    // Read back as a spreadsheet or word processor would: the titles span the
    // columns they cover and no more, the column titles keep their fill under
    // their white text, and no text is left white without its fill.
    void tablesSpanWideTextsAndKeepFills_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("HTML table") << "htm";
        QTest::newRow("RTF") << "rtf";
        QTest::newRow("Excel") << "xlsx";
    }
    void tablesSpanWideTextsAndKeepFills() {
        QFETCH(QString, format);
        const BuiltReport report = timesheetReport();
        const QString file = m_dir.filePath(QStringLiteral("spans.") + format);
        SeenRows rows;
        if (format == QLatin1String("htm")) {
            QVERIFY(HtmlTableExport().write(report, file));
            rows = readHtmlTable(file);
        } else if (format == QLatin1String("rtf")) {
            QVERIFY(RtfExport().write(report, file));
            rows = readRtf(file);
        } else {
            XlsxExport xlsx;
            QVERIFY2(xlsx.write(report, file), qPrintable(xlsx.errorString()));
            rows = readXlsx(file);
        }
        // Columns begin at 0, 28, 62, 120 and 155 mm.
        constexpr int Columns = 5;
        struct Expected {
            const char* text;
            int column, span;
            const char *colour, *fill;
        };
        for (const Expected& e : {Expected{"Acme Consulting", 0, 3, "#1f3f6e", ""},
                                  Expected{"Timesheet Report", 0, 3, "#2a5aa0", ""},
                                  Expected{"Printed", 3, 2, "#707070", ""},
                                  Expected{"Date", 0, 1, "#ffffff", "#2a5aa0"},
                                  Expected{"Notes", 2, 2, "#ffffff", "#2a5aa0"},
                                  Expected{"Hours", 4, 1, "#ffffff", "#2a5aa0"},
                                  Expected{"Project B", 0, 5, "#1f3f6e", "#e6edf7"},
                                  Expected{"Row 3", 2, 2, "#222222", ""}}) {
            const SeenCell* cell = findCell(rows, QLatin1String(e.text));
            QVERIFY2(cell, e.text);
            QCOMPARE(cell->column, e.column);
            QCOMPARE(cell->span, e.span);
            QCOMPARE(cell->colour, QLatin1String(e.colour));
            QCOMPARE(cell->fill, QLatin1String(e.fill));
        }
        for (const QList<SeenCell>& cells : rows) {
            for (qsizetype i = 0; i < cells.size(); ++i) {
                const int end = cells.at(i).column + cells.at(i).span;
                QVERIFY(end <= (i + 1 < cells.size() ? cells.at(i + 1).column : Columns));
                QVERIFY2(cells.at(i).colour != QLatin1String("#ffffff") ||
                             !cells.at(i).fill.isEmpty(),
                         qPrintable(cells.at(i).text));
            }
        }
    }

    void htmlPagesLinkEachOther() {
        HtmlPagesExport pages;
        QVERIFY(pages.write(m_report, path("nav.html")));
        QVERIFY(QFile::exists(path("nav_2.html")));
        QVERIFY(QFile::exists(path("nav_3.html")));
        QVERIFY(!QFile::exists(path("nav_4.html")));
        const QString second = readText(path("nav_2.html"));
        for (const char* link : {"href=\"nav.html\">First", "href=\"nav.html\">Previous",
                                 "href=\"nav_3.html\">Next", "href=\"nav_3.html\">Last"})
            QVERIFY2(second.contains(QLatin1String(link)), link);
        QVERIFY(second.contains(QLatin1String("Page 2 of 3")));
        QVERIFY(!second.contains(QLatin1String("Page 1 of 3")));
    }

    // A line for each row of text, the column titles' frame on a line of its
    // own, the top margin and the gap above the footer kept, a form feed between pages.
    void textWithLayout() {
        TextLayoutExport text;
        QVERIFY(text.write(m_report, path("layout.txt")));
        const QStringList pages = readText(path("layout.txt")).split(QLatin1Char('\f'));
        QCOMPARE(pages.size(), 3);
        const QStringList lines = pages.first().split(QLatin1Char('\n'));
        QVERIFY(lines.at(0).isEmpty());
        QCOMPARE(lines.at(2), QStringLiteral("      Quorvane Test Company"));
        const qsizetype titles = lines.indexOf(QStringLiteral(
            "      Date            Notes                                             Hours"));
        QVERIFY(titles > 0);
        QVERIFY(lines.at(titles + 1).trimmed().startsWith(QLatin1String("-----------")));
        // 15 mm of margin are 6 characters; rows follow each other line by line.
        for (int i = 0; i < 4; ++i) {
            const QString& row = lines.at(titles + 2 + i);
            QCOMPARE(row.indexOf(QStringLiteral("2024-01-0%1").arg(i + 1)), 6);
            QCOMPARE(row.indexOf(QStringLiteral("Row %1").arg(i)), 22);
            QVERIFY(row.endsWith(QString::number(i + 1)));
        }
        QVERIFY(lines.at(lines.size() - 2).trimmed() == QLatin1String("Page 1 of 3"));
        QVERIFY(lines.at(lines.size() - 3).isEmpty());
    }

    // Boxes that touch on the paper keep a blank between their texts on the
    // character grid; a gap the layout already has is kept as it is.
    void textWithLayoutKeepsFieldsApart_data() {
        QTest::addColumn<double>("dateWidth");
        QTest::addColumn<double>("secondLeft");
        QTest::addColumn<double>("secondWidth");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<QString>("expected");
        QTest::newRow("time touching the date")
            << 750.0 << 705.0 << 600.0 << QStringLiteral("9:00:00") << false
            << QStringLiteral("1 Dec 2020 9:00:00");
        QTest::newRow("amount filling its box")
            << 750.0 << 705.0 << 390.0 << QStringLiteral("12.50") << true
            << QStringLiteral("1 Dec 2020 12.50");
        QTest::newRow("a gap kept") << 750.0 << 921.0 << 600.0 << QStringLiteral("9:00:00") << false
                                    << QStringLiteral("1 Dec 2020   9:00:00");
        // A box narrower in characters than its date still prints the year.
        QTest::newRow("date wider than its box")
            << 650.0 << 650.0 << 600.0 << QStringLiteral("9:00:00") << false
            << QStringLiteral("1 Dec 2020 9:00:00");
    }

    void textWithLayoutKeepsFieldsApart() {
        QFETCH(double, dateWidth);
        QFETCH(double, secondLeft);
        QFETCH(double, secondWidth);
        QFETCH(QString, second);
        QFETCH(bool, rightAligned);
        QFETCH(QString, expected);
        PageItem date;
        date.rect = QRectF(0, 1000, dateWidth, 120);
        date.text = QStringLiteral("1 Dec 2020");
        PageItem next;
        next.rect = QRectF(secondLeft, 1000, secondWidth, 120);
        next.text = second;
        if (rightAligned)
            next.style.alignment = Qt::AlignRight | Qt::AlignVCenter;
        BuiltReport report;
        report.pages.append(BuiltPage{{next, date}});
        const QStringList lines = TextLayoutExport::pageLines(report, 0);
        QVERIFY2(lines.contains(expected), qPrintable(lines.join(QLatin1Char('|'))));
    }

    // A note that wraps into more lines than its band is high pushes the next
    // band's row and rule down, in the rows a person reads as one record.
    void aWrappedNoteKeepsItsLines() {
        PageItem note;
        note.rect = QRectF(720, 1000, 720, 240); // ten characters, two lines high
        note.text = QStringLiteral("one two three four five six seven eight nine ten");
        note.style.wordWrap = true;
        note.style.frame = Qt::BottomEdge;
        PageItem total;
        total.rect = QRectF(0, 1260, 2000, 120);
        total.text = QStringLiteral("Total");
        BuiltReport report;
        report.pages.append(BuiltPage{{note, total}});
        const QStringList lines = TextLayoutExport::pageLines(report, 0);
        const auto lineOf = [&lines](const QString& text) {
            return lines.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(text)));
        };
        const qsizetype rule = lines.indexOf(QRegularExpression(QStringLiteral("\\s*-+")));
        QVERIFY2(lineOf(QStringLiteral("ten")) < rule && rule < lineOf(QStringLiteral("Total")),
                 qPrintable(lines.join(QLatin1Char('|'))));
    }

    void plainText() {
        PlainTextExport text;
        QVERIFY(text.write(m_report, path("plain.txt")));
        const QStringList lines = readText(path("plain.txt")).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("Quorvane Test Company"));
        QCOMPARE(lines.at(1), QStringLiteral("Date Notes Hours"));
        QCOMPARE(lines.at(7), QStringLiteral("2024-01-06 ") + Tricky + QStringLiteral(" 6"));
    }

    void pdfHasEveryPage() {
        PdfExport pdf;
        QVERIFY(pdf.write(m_report, path("out.pdf")));
        QFile file(path("out.pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        QVERIFY(data.startsWith("%PDF-"));
        QCOMPARE(data.count("/Type /Page\n"), 3);
        QVERIFY(data.contains("/MediaBox [0 0 595"));
    }

    void reportPagesRoundTrip() {
        BuiltReport report = m_report;
        QImage logo(30, 10, QImage::Format_ARGB32);
        logo.fill(Qt::blue);
        PageItem picture;
        picture.kind = PageItem::Kind::Picture;
        picture.band = BandType::PageHeader;
        picture.rect = QRectF(10, 20, 300, 100);
        picture.image = logo;
        report.pages.first().items.append(picture);
        report.page.orientation = QPageLayout::Landscape;
        report.pages.first().items.first().style.fill = QColor(0x2a, 0x5a, 0xa0);

        ReportPagesFile file;
        QVERIFY(file.write(report, path("pages.qrp")));
        BuiltReport read;
        QString error;
        QVERIFY2(ReportPagesFile::read(path("pages.qrp"), read, &error), qPrintable(error));
        QVERIFY(read.page == report.page);
        QCOMPARE(read.pages.size(), report.pages.size());
        for (qsizetype p = 0; p < read.pages.size(); ++p) {
            const QList<PageItem>& a = report.pages.at(p).items;
            const QList<PageItem>& b = read.pages.at(p).items;
            QCOMPARE(b.size(), a.size());
            for (qsizetype i = 0; i < a.size(); ++i) {
                QCOMPARE(b.at(i).kind, a.at(i).kind);
                QCOMPARE(b.at(i).band, a.at(i).band);
                QCOMPARE(b.at(i).rect, a.at(i).rect);
                QCOMPARE(b.at(i).text, a.at(i).text);
                QCOMPARE(b.at(i).style.font(), a.at(i).style.font());
                QCOMPARE(b.at(i).style.textFlags(), a.at(i).style.textFlags());
                QCOMPARE(b.at(i).style.frame, a.at(i).style.frame);
                QCOMPARE(b.at(i).style.color, a.at(i).style.color);
                QCOMPARE(b.at(i).style.fill, a.at(i).style.fill);
                QCOMPARE(b.at(i).image.convertToFormat(QImage::Format_ARGB32),
                         a.at(i).image.convertToFormat(QImage::Format_ARGB32));
            }
        }

        QFile broken(path("broken.qrp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<pages paper=\"A4\" left=\"x\"><page><text x=\"1\"");
        broken.close();
        QVERIFY(!ReportPagesFile::read(path("broken.qrp"), read, &error));
        QVERIFY(error.startsWith(path("broken.qrp")));
        QCOMPARE(read.pages.size(), report.pages.size()); // left as it was
    }

    // Every format writes a file, and says so when it cannot.
    void everyFormatWritesOrReports() {
        for (const auto& format : allReportExports()) {
            const QString file = m_dir.filePath(QStringLiteral("all/every.") + format->extension());
            QVERIFY2(!format->write(m_report, file), qPrintable(format->title()));
            QVERIFY(format->errorString().contains(file));
        }
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("all")));
        for (const auto& format : allReportExports()) {
            const QString file = m_dir.filePath(QStringLiteral("all/every.") + format->extension());
            QVERIFY2(format->write(m_report, file), qPrintable(format->errorString()));
            QVERIFY2(QFileInfo(file).size() > 100, qPrintable(format->title()));
        }
    }

    void everyFormatKeepsTheOldFileOnAFullDisk() {
        FullDevice device(4 * 1024 * 1024);
        REQUIRE_FULL_DEVICE(device);
        for (const auto& format : allReportExports()) {
            const QString file = device.path() + QStringLiteral("every.") + format->extension();
            device.checkSaveKeepsOldFile(file, [&](int) {
                return format->write(m_report, file) ? QString() : format->errorString();
            });
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(format->title()));
        }
    }
};

QTEST_MAIN(TestReportExports)
#include "tst_reportexports.moc"
