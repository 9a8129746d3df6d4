/*
 * Checks that exported list documents, as RTF and as Word, lay a table out on the page so that no
 * word has to break. Each data row turns a sample of captions and values into an ExportSheet,
 * renders it with ExportRtf or ExportDocx, and reads the result back as an ExportDocument. The
 * test then compares that document's records, page size, orientation, font size, tables and cell
 * widths with what the sheet holds. wordTwips measures words with Qt's font metrics, so each
 * cell's width can be checked against its widest word. cleanup sets the default locale back to C,
 * because each row changes it.
 */
#include "ExportDocument.h"
#include "ExportSampleTable.h"
#include "lists/ExportCellText.h"
#include "lists/ExportDocx.h"
#include "lists/ExportFile.h"
#include "lists/ExportRtf.h"
#include "lists/ExportSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr double Day = 46387; // 31 December 2026
constexpr int CellGap = 70;   // twips each side of a cell's text
// Bounds for the document's font size, in the half-point units wordTwips takes. A Wrapped table
// must sit at SmallestSize, Upright and Sideways ones at LargestSize, and a Smaller one strictly
// between.
constexpr int SmallestSize = 12;
constexpr int LargestSize = 18;

// The widest word of a text in points at a size in half-points, in twips, as a
// reader sets the typeface the documents name.
double wordTwips(const QString& text, int halfPoints, bool bold) {
    // Measuring at 100 pixels makes the advance divided by 100 the word's width as a share of the
    // font size. Hinting is off so the measure does not snap to the screen's pixel grid.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(100);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font);
    double widest = 0;
    // Only whitespace separates words, so an unbroken token such as a long web address counts as
    // one word that the cell must hold whole.
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    // A word measuring 50 pixels is half the font size. At 18 half-points (9 points) it is 0.5 ×
    // 18 × 10 = 90 twips, twenty twips making a point.
    return widest / 100 * halfPoints * 10;
}

// Captions and the rows under them for one data row; QFETCH can carry it once it is declared as a
// metatype below.
struct Sample {
    QStringList fields;
    // Each inner list is one row of values, one per caption, in caption order.
    QList<QList<ExportValue>> rows;
};

// Every column the timesheets list exports, with the longest texts a
// freelancer's records hold.
Sample timesheetColumns() {
    // The web address in this note is one of the longest unbroken words any column has to hold.
    const QString notes = QStringLiteral(
        "Reconciled the quarterly statements, see "
        "https://intranet.northwind-traders.example.com/finance/q4 for the workbook");
    // Times are fractions of a day, so 10 / 24.0 + 10 / 1440.0 is 10:10. The 26 h 30 min duration
    // runs past one day. Billing Rate and Notes repeat as captions, so records are matched by
    // position, not by name.
    const QList<std::pair<QString, ExportValue>> cells = {
        {QStringLiteral("Timesheet Start Date"), ExportValue::fromDate(Day)},
        {QStringLiteral("Timesheet Start Time"), ExportValue::fromTime(10 / 24.0 + 10 / 1440.0)},
        {QStringLiteral("Timesheet End Date"), ExportValue::fromDate(Day + 1)},
        {QStringLiteral("Timesheet End Time"), ExportValue::fromTime(12 / 24.0 + 40 / 1440.0)},
        {QStringLiteral("Timesheet Duration"),
         ExportValue::fromDuration(Duration::fromSeconds(26 * 3600 + 30 * 60))},
        {QStringLiteral("Timesheet Pause"), ExportValue::fromDuration(Duration::fromSeconds(2700))},
        {QStringLiteral("Billing Rate"), ExportValue::fromMoney(1250)},
        {QStringLiteral("Billable (Y/N)"), ExportValue::fromBoolean(true)},
        {QStringLiteral("Billing Amount"), ExportValue::fromMoney(1234567.89)},
        {QStringLiteral("Notes"), ExportValue::fromText(notes)},
        {QStringLiteral("Category"), ExportValue::fromText(QStringLiteral("Software Development"))},
        {QStringLiteral("Project Name"),
         ExportValue::fromText(QStringLiteral("Enterprise Resource Planning Implementation"))},
        {QStringLiteral("Project Code"), ExportValue::fromText(QStringLiteral("ERP-2026-INTL"))},
        {QStringLiteral("Project Start Date"), ExportValue::fromDate(Day - 365)},
        {QStringLiteral("Project End Date"), ExportValue::fromDate(Day + 365)},
        {QStringLiteral("Project Status"),
         ExportValue::fromText(QStringLiteral("NOT YET STARTED"))},
        {QStringLiteral("Percent Complete"), ExportValue::fromNumber(100)},
        {QStringLiteral("Billing Rate"), ExportValue::fromMoney(987654.32)},
        {QStringLiteral("Notes"), ExportValue::fromText(QStringLiteral("Phase two\nsign-off"))},
        {QStringLiteral("Client Name"),
         ExportValue::fromText(
             QStringLiteral("Northwind Traders International Holdings Incorporated"))},
        {QStringLiteral("Contact Name"),
         ExportValue::fromText(QStringLiteral("Maximiliane Schwarzenberger-Oppenheimer"))},
        {QStringLiteral("Address Line 1"),
         ExportValue::fromText(QStringLiteral("1234 Innovation Boulevard, Suite 5600"))},
        {QStringLiteral("Address Line 2"),
         ExportValue::fromText(QStringLiteral("Building C, Attention: Accounts Payable"))},
        {QStringLiteral("Suburb"), ExportValue::fromText(QStringLiteral("Rancho Santa Margarita"))},
        {QStringLiteral("State"), ExportValue::fromText(QStringLiteral("California"))},
        {QStringLiteral("Post Code"), ExportValue::fromText(QStringLiteral("92688-1234"))},
        {QStringLiteral("Phone No."), ExportValue::fromText(QStringLiteral("+1 (949) 555-0123"))},
        {QStringLiteral("Fax No."), ExportValue::fromText(QStringLiteral("+1 (949) 555-0199"))},
        {QStringLiteral("Mobile No."), ExportValue::fromText(QStringLiteral("+1 (714) 555-0142"))},
        {QStringLiteral("Email Address"),
         ExportValue::fromText(QStringLiteral("accounts.payable@northwind-traders.example.com"))},
        {QStringLiteral("Default Rate"), ExportValue::fromMoney(1250)},
        {QStringLiteral("Notes"),
         ExportValue::fromText(QStringLiteral("Net 30, invoices by email"))},
    };
    Sample sample;
    QList<ExportValue> row;
    for (const auto& [caption, value] : cells) {
        sample.fields << caption;
        row << value;
    }
    // The 32 caption–value pairs become 32 columns, repeated in two identical rows.
    sample.rows = {row, row};
    return sample;
}

// Columns of one text each, the same in every row.
Sample columnsOf(int count, const QString& text) {
    Sample sample;
    QList<ExportValue> row;
    for (int c = 0; c < count; ++c) {
        // Captions C0, C1, … are short, so each column's text, not its caption, sets the width it
        // needs.
        sample.fields << QStringLiteral("C%1").arg(c);
        row << ExportValue::fromText(text);
    }
    // Three identical rows of count columns each.
    sample.rows = {row, row, row};
    return sample;
}

// Upright stays portrait at the largest size and Sideways turns landscape at that size. Smaller
// turns landscape at a size between the bounds. Wrapped is landscape at the smallest size and
// split into several tables.
enum class Shape { Upright, Sideways, Smaller, Wrapped };

} // namespace

// Lets QTest data columns carry these two types.
Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(Shape)

class TestExportDocumentPages : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // RTF is read back from the rendered text in memory. A Word document is first saved as
    // list.docx in the temporary folder, the same path on each call, and then read from that file.
    ExportDocument render(bool word, const ExportSheet& sheet) const {
        if (!word)
            return ExportDocument::fromRtf(ExportRtf().render(sheet));
        const QString fileName = m_dir.filePath(QStringLiteral("list.docx"));
        ExportSaveFile(fileName, ExportDocx().render(sheet));
        return ExportDocument::fromDocx(fileName);
    }

private slots:
    // Each data row sets the default locale, so it goes back to C after every row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The columns share the page by their content: each at least as wide as
    // its widest word at the size the table is set in, so no word breaks; a
    // table too wide for that turns sideways, is set smaller, and only at the
    // smallest size is split into tables of column groups.
    void wordsStayWhole_data() {
        QTest::addColumn<bool>("word");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<int>("paperLongSide");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        // Each of the four cases runs once as RTF and once as Word, eight rows in all. The paper's
        // long side is given in twips and differs for the timesheet case, which also uses the US
        // locale.
        for (const bool word : {false, true}) {
            const char* format = word ? "Word" : "RTF";
            // Three columns of a two-word text fit upright at the largest size.
            QTest::addRow("%s, three columns", format)
                << word << german << columnsOf(3, QStringLiteral("Zahnarztpraxis Müller"))
                << Shape::Upright << 16838;
            // Ten columns of a longer text need the page turned sideways, but not a smaller size.
            QTest::addRow("%s, ten columns", format)
                << word << german
                << columnsOf(10, QStringLiteral("Praxis Müller & Söhne, Nürnberg am Main"))
                << Shape::Sideways << 16838;
            // Twenty six-digit numbers do not fit sideways at the largest size, yet fit at some
            // size above the smallest.
            QTest::addRow("%s, twenty short words", format)
                << word << german << columnsOf(20, QStringLiteral("123456")) << Shape::Smaller
                << 16838;
            // 32 columns do not fit even sideways at the smallest size, so they are split into
            // column groups.
            QTest::addRow("%s, 32 timesheet columns", format)
                << word << us << timesheetColumns() << Shape::Wrapped << 15840;
        }
    }
    void wordsStayWhole() {
        QFETCH(bool, word);
        QFETCH(QLocale, locale);
        QFETCH(Sample, sample);
        QFETCH(Shape, shape);
        QFETCH(int, paperLongSide);
        QLocale::setDefault(locale);
        const ExportSampleTable table(sample.fields, sample.rows);
        const ExportSheet sheet(table, sample.fields, sample.fields, QStringLiteral("Timesheets"),
                                Day);
        const ExportDocument document = render(word, sheet);

        // The expected records are the caption row, each row's cells as the sheet formats them,
        // and a totals row only when the sheet reports totals. Three rows therefore give four or
        // five records.
        QList<QStringList> expected = {sample.fields};
        for (int r = 0; r < sheet.rowCount(); ++r) {
            QStringList texts;
            for (int c = 0; c < sheet.columnCount(); ++c)
                texts << sheet.text(r, c);
            expected << texts;
        }
        if (const QList<ExportValue> totals = sheet.totals(); !totals.isEmpty()) {
            QStringList texts;
            for (const ExportValue& total : totals)
                texts << ExportCellText::text(total);
            expected << texts;
        }
        // records() must give every record back whole and in order, however many tables the
        // document uses.
        QCOMPARE(document.records(), expected);

        QCOMPARE(document.landscape, shape != Shape::Upright);
        // However the page is turned, its longer side must be the paper's long side, and width
        // exceeds height only in landscape.
        QCOMPARE(qMax(document.pageWidth, document.pageHeight), paperLongSide);
        QCOMPARE(document.pageWidth > document.pageHeight, document.landscape);
        // Every value sits under its own caption: a table too wide is split
        // into tables of column groups, a record's number opening each row.
        const QList<QList<QList<ExportDocument::Cell>>> tables = document.tables();
        QCOMPARE(tables.size() > 1, shape == Shape::Wrapped);
        // headerLines must count the tables: one for an unsplit table, one per column group when
        // split.
        QCOMPARE(qsizetype(document.headerLines), tables.size());
        for (const QList<QList<ExportDocument::Cell>>& table : tables) {
            // Each table carries every record, caption row and any totals row included, so its
            // length equals expected's.
            QCOMPARE(table.size(), expected.size());
            for (qsizetype r = 0; r < table.size(); ++r) {
                QCOMPARE(table.at(r).size(), table.first().size());
                for (qsizetype c = 0; c < table.at(r).size(); ++c)
                    QCOMPARE(table.at(r).at(c).width, table.first().at(c).width);
                // Only in a split table, and only for data rows (1 to rowCount, skipping the
                // caption row and any totals row), does the first cell hold the record's number.
                // With three rows those are 1, 2 and 3.
                if (tables.size() > 1 && r > 0 && r <= sheet.rowCount())
                    QCOMPARE(table.at(r).first().text, QString::number(r));
            }
        }
        // A Smaller table must have shrunk below LargestSize but stayed above SmallestSize. The
        // other shapes pin the size exactly.
        if (shape == Shape::Smaller)
            QVERIFY2(document.fontSize > SmallestSize && document.fontSize < LargestSize,
                     qPrintable(QString::number(document.fontSize)));
        else
            QCOMPARE(document.fontSize, shape == Shape::Wrapped ? SmallestSize : LargestSize);

        // The room for a table is the page width less both margins. For example, a landscape width
        // of 16838 with margins of 1000 leaves 14838 twips.
        const int usable = document.pageWidth - 2 * document.margin;
        for (const QList<ExportDocument::Cell>& line : document.lines) {
            int total = 0;
            for (const ExportDocument::Cell& cell : line) {
                total += cell.width;
                // Each cell loses CellGap on both sides, so a 1500-twip cell leaves 1500 − 140 =
                // 1360 twips for its widest word.
                const double room = cell.width - 2 * CellGap;
                QVERIFY2(wordTwips(cell.text, document.fontSize, cell.bold) <= room,
                         qPrintable(QStringLiteral("%1 in %2 twips").arg(cell.text).arg(room)));
            }
            // A line's cells together must fit the usable width, so no table runs past the
            // margins.
            QVERIFY2(total <= usable, qPrintable(QString::number(total)));
        }
    }
};

QTEST_MAIN(TestExportDocumentPages)
#include "tst_exportdocumentpages.moc"
