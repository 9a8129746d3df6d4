/*
 * Checks each export format's writer on its own, with no dialogs. An ExportSheet built from the
 * shared sample table is rendered to bytes, and the bytes are read back to compare cells, types
 * and number formats with the sample's expected texts. Small readers defined here handle XLSX,
 * OpenDocument, DIF and HTML, while ExportDocument reads RTF and DOCX. Tests that depend on the
 * locale set the default, save what was there and put it back. The last tests cover
 * ExportSaveFile, which throws EWriteError when it cannot write and leaves any file already at the
 * path as it was.
 */
#include "ExportDocument.h"
#include "ExportSampleTable.h"
#include "ExportZip.h"
#include "lists/ExportCellText.h"
#include "lists/ExportDelimited.h"
#include "lists/ExportDif.h"
#include "lists/ExportDocx.h"
#include "lists/ExportFile.h"
#include "lists/ExportHtml.h"
#include "lists/ExportOds.h"
#include "lists/ExportPdf.h"
#include "lists/ExportPlainText.h"
#include "lists/ExportRtf.h"
#include "lists/ExportSheet.h"
#include "lists/ExportXlsx.h"
#include "platform/WriteError.h"
#include "support/DelimitedText.h"
#include "support/FullDevice.h"

#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>

// Lets ExportValue serve as a column type in the data-driven tests.
Q_DECLARE_METATYPE(ExportValue)

using namespace ExportSample;

namespace {

// Day plus 20.5/24 of a day, which is 20:30, the time shown in Footer below.
constexpr double Created = Day + 20.5 / 24;
// The footer ExportSheet builds from Created under the British locale set in initTestCase.
const QString Footer = QStringLiteral("Created: 15/03/2026 20:30");
const QString Title = QStringLiteral("Clients");

// Every sample field with its own captions, so columns follow the table's order.
ExportSheet wholeSheet(const ExportTable& table) {
    return ExportSheet(table, Fields, Captions, Title, Created);
}

// The cells of an HTML table as a reader sees them, line breaks as "\n".
QList<QStringList> htmlTable(const QString& html) {
    // QTextDocument parses the HTML much as a simple reader would, so the test compares the text
    // shown rather than the markup.
    QTextDocument document;
    document.setHtml(html);
    QList<QStringList> rows;
    // Only tables directly inside the root frame are read, and the rows of all of them are joined
    // into one list.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                // Selecting from the cell's first position to its last covers all of its
                // paragraphs.
                cursor.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
                // selectedText gives a break within a paragraph as the Unicode line separator,
                // which is turned into a newline here.
                row << cursor.selectedText().replace(QChar::LineSeparator, QLatin1Char('\n'));
            }
            rows << row;
        }
    }
    return rows;
}

// One worksheet cell; a cell the sheet does not list is absent from the map, which is how the
// tests tell an empty cell.
struct XlsxCell {
    QString type;  // the t attribute: empty for a number
    QString value; // the number or the text
    // The numFmtId of the cell's style; 0 is the general format, and it is also what a cell with
    // no style gets.
    int numberFormat = 0;
    QString formatCode; // of a number format of the file's own
};

// The cells of the first worksheet by reference, with the number format of each.
QMap<QString, XlsxCell> readXlsx(const QString& fileName) {
    // readExportZip gives each entry's bytes keyed by its path inside the archive.
    const QMap<QString, QByteArray> zip = readExportZip(fileName);
    QList<int> formats;
    QMap<int, QString> codes; // of the file's own number formats
    QXmlStreamReader styles(zip.value(QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        // Only custom formats appear as numFmt elements, so built-in ids such as 14 or 21 leave
        // formatCode empty.
        if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
            codes.insert(styles.attributes().value(QLatin1String("numFmtId")).toInt(),
                         styles.attributes().value(QLatin1String("formatCode")).toString());
        else if (styles.isStartElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == QLatin1String("xf"))
            formats << styles.attributes().value(QLatin1String("numFmtId")).toInt();
    }
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader sheet(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        // ref is kept so that the value element read next goes to the cell that holds it;
        // cells[ref] creates the entry even when no value follows.
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = sheet.attributes().value(QLatin1String("t")).toString();
            // A missing s attribute reads as 0, and an index past the list also gives 0, the
            // general format.
            cells[ref].numberFormat =
                formats.value(sheet.attributes().value(QLatin1String("s")).toInt());
            cells[ref].formatCode = codes.value(cells[ref].numberFormat);
        } else if (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t")) {
            cells[ref].value = sheet.readElementText();
        }
    }
    return cells;
}

// A cell of an OpenDocument spreadsheet: its type and value attribute, its
// paragraphs as lines, and the data style its cell style shows it with.
struct OdsCell {
    QString type;
    QString value; // office:value, date-value or time-value
    QString text;
    QMap<QString, QString> dataStyle; // the style's own attributes, with "name"
};

// The rows of the first table, a repeated empty cell given as that many.
QList<QList<OdsCell>> readOds(const QByteArray& content) {
    // Data styles are keyed by their style:name; cell styles map to a data style name.
    QMap<QString, QMap<QString, QString>> dataStyles; // by name
    QMap<QString, QString> cellStyles;                // cell style to data style
    QList<QList<OdsCell>> rows;
    QXmlStreamReader xml(content);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto at = [&a](const char* name) { return a.value(QLatin1String(name)).toString(); };
        // Data styles are elements with the number prefix whose names end in -style, such as
        // date-style. Each one keeps all its attributes by qualified name, plus its element name
        // under name.
        if (xml.name().endsWith(QLatin1String("-style")) &&
            xml.prefix() == QLatin1String("number")) {
            QMap<QString, QString>& style = dataStyles[at("style:name")];
            for (const QXmlStreamAttribute& attribute : a)
                style.insert(attribute.qualifiedName().toString(), attribute.value().toString());
            style.insert(QStringLiteral("name"), xml.name().toString());
        } else if (xml.qualifiedName() == QLatin1String("style:style")) {
            // A cell's data style is looked up as the cell is read, so this reader needs the
            // styles to come before the table in content.xml.
            cellStyles.insert(at("style:name"), at("style:data-style-name"));
        } else if (xml.qualifiedName() == QLatin1String("table:table-row")) {
            // Every table-row element starts a new row, and the cells that follow are added to it.
            rows.append(decltype(rows)::value_type());
        } else if (xml.qualifiedName() == QLatin1String("table:table-cell")) {
            OdsCell cell{at("office:value-type"),
                         at("office:value"),
                         {},
                         dataStyles.value(cellStyles.value(at("table:style-name")))};
            // Dates and times carry their value in their own attribute; only one is expected, so
            // joining them gives whichever is there.
            if (cell.value.isEmpty())
                cell.value = at("office:date-value") + at("office:time-value");
            QStringList lines;
            // Each child element of the cell, normally a paragraph, becomes one line of text.
            while (xml.readNextStartElement()) {
                QString line;
                // Reads up to the end of the paragraph, taking its characters and expanding each
                // text:s into text:c spaces.
                for (xml.readNext(); !xml.atEnd() && !xml.isEndElement(); xml.readNext()) {
                    if (xml.isCharacters()) {
                        line += xml.text();
                    } else if (xml.qualifiedName() == QLatin1String("text:s")) {
                        line += QString(xml.attributes().value(QLatin1String("text:c")).toInt(),
                                        QLatin1Char(' '));
                        xml.skipCurrentElement();
                    }
                }
                lines << line;
            }
            cell.text = lines.join(QLatin1Char('\n'));
            rows.last().append(cell);
        }
    }
    return rows;
}

// The tuples of a DIF file, each value as written: numbers bare, strings unquoted.
QList<QStringList> readDif(const QByteArray& dif) {
    const QStringList lines = QString::fromLatin1(dif).split(QStringLiteral("\r\n"));
    QList<QStringList> tuples;
    // Skips the DATA line and the two lines after it, so reading starts at the first tuple's type
    // line.
    qsizetype i = lines.indexOf(QStringLiteral("DATA")) + 3;
    while (i + 1 < lines.size()) {
        const QString type = lines.at(i);
        const QString value = lines.at(i + 1);
        i += 2;
        // A special value: EOD ends the data, and any other one starts a new tuple.
        if (type == QLatin1String("-1,0")) {
            if (value == QLatin1String("EOD"))
                break;
            tuples.append(QStringList());
        } else if (type.startsWith(QLatin1String("0,"))) {
            // For a numeric value the value line is V and the number follows the comma in the type
            // line, so 0,1234.5 and V give 1234.5; any other value line is kept as it is.
            tuples.last() << (value == QLatin1String("V") ? type.mid(2) : value);
        } else {
            // Any other type is a string: its surrounding quotes are dropped and doubled quotes
            // are turned back into single ones.
            tuples.last() << value.mid(1, value.size() - 2)
                                 .replace(QLatin1String("\"\""), QLatin1String("\""));
        }
    }
    return tuples;
}

} // namespace

class TestListExportFormats : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Files go into the temporary folder, which is removed along with the test object.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // text is ExportCellText::text, the form the list and the documents show, under the given
    // locale.
    void cellTexts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<ExportValue>("value");
        QTest::addColumn<QString>("text");
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("decimal comma, no grouping")
            << german << ExportValue::fromNumber(1234567.25) << "1234567,25";
        QTest::newRow("whole number") << german << ExportValue::fromNumber(45) << "45";
        QTest::newRow("German short date, four-digit year")
            << german << ExportValue::fromDate(Day) << "15.03.2026";
        QTest::newRow("a moment is its day") << QLocale(QLocale::English, QLocale::UnitedStates)
                                             << ExportValue::fromDate(Day + Start) << "3/15/2026";
        // Money is rounded to the cent and grouped, unlike a plain number: 1234567.4706 becomes
        // 1.234.567,47 in German.
        QTest::newRow("money to the cent, grouped")
            << german << ExportValue::fromMoney(1234567.4706) << "1.234.567,47";
        QTest::newRow("flag") << german << ExportValue::fromBoolean(false) << "N";
        // Hours run past 24 instead of wrapping into days.
        QTest::newRow("a length of time past a day")
            << german << ExportValue::fromDuration(Worked) << "26:30:00";
    }
    void cellTexts() {
        QFETCH(QLocale, locale);
        QFETCH(ExportValue, value);
        QFETCH(QString, text);
        // A default-constructed QLocale is the current default, so this saves it for putting back.
        const QLocale previous;
        QLocale::setDefault(locale);
        // The locale is put back before the comparison, because a failed QCOMPARE returns at once.
        const QString written = ExportCellText::text(value);
        QLocale::setDefault(previous);
        QCOMPARE(written, text);
    }

    // What a delimited file holds is read as data by a spreadsheet in the
    // program's language: dates in ISO whatever the language, numbers with the
    // language's decimal mark and never grouped.
    void dataTexts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<ExportValue>("value");
        QTest::addColumn<QString>("text");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("number, no grouping")
            << english << ExportValue::fromNumber(1234567.25) << "1234567.25";
        QTest::newRow("number, decimal comma")
            << german << ExportValue::fromNumber(1234567.25) << "1234567,25";
        QTest::newRow("negative number") << german << ExportValue::fromNumber(-7) << "-7";
        QTest::newRow("money to the cent, no grouping")
            << english << ExportValue::fromMoney(1234567.4706) << "1234567.47";
        QTest::newRow("money, decimal comma")
            << german << ExportValue::fromMoney(1234567.4706) << "1234567,47";
        // Money always keeps two decimals, so 30 becomes 30.00.
        QTest::newRow("whole money keeps its cents")
            << english << ExportValue::fromMoney(30) << "30.00";
        // A rate keeps up to four decimals, but never fewer than two, as the next rows show.
        QTest::newRow("rate to its four decimals")
            << english << ExportValue::fromRate(87.4567) << "87.4567";
        QTest::newRow("rate, decimal comma")
            << german << ExportValue::fromRate(87.4567) << "87,4567";
        QTest::newRow("large rate, no grouping")
            << german << ExportValue::fromRate(12345.678) << "12345,678";
        QTest::newRow("whole rate keeps two decimals")
            << english << ExportValue::fromRate(80) << "80.00";
        QTest::newRow("date") << german << ExportValue::fromDate(Day) << "2026-03-15";
        QTest::newRow("time of day") << german << ExportValue::fromTime(Start) << "09:30:00";
        QTest::newRow("moment") << german << ExportValue::fromTime(Day + Start)
                                << "2026-03-15 09:30:00";
        QTest::newRow("length past a day")
            << german << ExportValue::fromDuration(Worked) << "26:30:00";
        QTest::newRow("length with half a second, as the list shows it")
            << english << ExportValue::fromDuration(Duration::fromMSecs(69500)) << "00:01:09";
        QTest::newRow("flag") << german << ExportValue::fromBoolean(true) << "Y";
        // Text is copied as it is, even when it could be read as a number in another locale.
        QTest::newRow("text") << english << ExportValue::fromText(QStringLiteral("1,5")) << "1,5";
    }
    void dataTexts() {
        QFETCH(QLocale, locale);
        QFETCH(ExportValue, value);
        QFETCH(QString, text);
        const QLocale previous;
        QLocale::setDefault(locale);
        const QString written = ExportCellText::dataText(value);
        QLocale::setDefault(previous);
        QCOMPARE(written, text);
    }

    // Chosen names the table lacks are left out; the fields keep the table's
    // order with the captions chosen for them.
    void sheetTakesTheTableOrder() {
        const ExportSampleTable table = ExportSample::table();
        const ExportSheet sheet(
            table, {QStringLiteral("FLAG"), QStringLiteral("GONE"), QStringLiteral("TEXT")},
            {QStringLiteral("Billable?"), QStringLiteral("Gone"), QStringLiteral("Words")}, Title,
            Created);
        // GONE is not in the sample table, so two columns remain.
        QCOMPARE(sheet.columnCount(), 2);
        // TEXT comes before FLAG in the table, so Words is first even though FLAG was named first.
        QCOMPARE(sheet.caption(0), QStringLiteral("Words"));
        QCOMPARE(sheet.caption(1), QStringLiteral("Billable?"));
        // The second row's Billable column.
        QCOMPARE(sheet.text(1, 1), QStringLiteral("N"));
        QCOMPARE(sheet.footer(), Footer);
    }

    // Amounts add up under the rows; rates per hour do not.
    void ratesHaveNoTotal() {
        class RatedTable : public ExportSampleTable {
        public:
            using ExportSampleTable::ExportSampleTable;
            // Field 0, the rate, has no sum.
            bool addsUp(int field) const override { return field != 0; }
        };
        const QStringList fields = {QStringLiteral("RATE"), QStringLiteral("AMOUNT")};
        const RatedTable table(fields,
                               {{ExportValue::fromMoney(95000), ExportValue::fromMoney(2517500)},
                                {ExportValue::fromMoney(60), ExportValue::fromMoney(30)}});
        const QList<ExportValue> totals =
            ExportSheet(table, fields, {QStringLiteral("Rate"), QStringLiteral("Amount")}, Title,
                        Created)
                .totals();
        QCOMPARE(totals.size(), 2);
        // The first column holds the label, because it has no sum of its own.
        QCOMPARE(ExportCellText::text(totals.at(0)), QStringLiteral("Total"));
        // 2517500 plus 30 gives 2517530, shown as grouped money in the British locale.
        QCOMPARE(ExportCellText::text(totals.at(1)), QStringLiteral("2,517,530.00"));
    }

    void delimitedFilesReadBack_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QChar>("delimiter");
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("CSV") << "CSV (Comma delimited)" << british << QChar(QLatin1Char(','));
        // A spreadsheet with a decimal comma splits CSV at semicolons.
        QTest::newRow("CSV, decimal comma")
            << "CSV (Comma delimited)" << QLocale(QLocale::German, QLocale::Germany)
            << QChar(QLatin1Char(';'));
        QTest::newRow("tabs") << "Text (Tab delimited)" << british << QChar(QLatin1Char('\t'));
    }
    void delimitedFilesReadBack() {
        QFETCH(QString, format);
        QFETCH(QLocale, locale);
        QFETCH(QChar, delimiter);
        const QLocale previous;
        QLocale::setDefault(locale);
        // The guard puts the locale back even if a check returns early.
        const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
        const ExportDelimited writer = format.startsWith(QLatin1String("CSV"))
                                           ? ExportDelimited::csv()
                                           : ExportDelimited::tabs();
        QCOMPARE(writer.name(), format);
        const ExportSampleTable table = ExportSample::table();
        const QByteArray bytes = writer.render(wholeSheet(table));
        // The output starts with three fixed bytes, which are checked here and skipped before the
        // rest is parsed as UTF-8.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = ParseDelimited(QString::fromUtf8(bytes.mid(3)), delimiter);
        QList<QStringList> expected = DataTexts;
        // Columns 1 and 4 hold the numbers; the expected texts use a point, which is swapped for
        // this locale's mark, so 1234.5 becomes 1234,5 in German.
        for (QStringList& row : expected)
            for (const int number : {1, 4})
                row[number].replace(QLatin1Char('.'), locale.decimalPoint());
        // A row of captions, then the data rows: no title, totals or footer lines.
        QCOMPARE(rows, (QList<QStringList>{Captions} + expected));
        // Nothing but texts with a delimiter, a quote or a line break is quoted.
        QVERIFY(!bytes.contains("\"1234567"));
    }

    // No field chosen: one empty line per row, as the list asked.
    void noFieldStillWritesTheRows() {
        const ExportSampleTable table = ExportSample::table();
        const ExportSheet sheet(table, {}, {}, Title, Created);
        // The sample has two rows; an empty header line plus one line per row gives three CR LF
        // pairs.
        QCOMPARE(ExportDelimited::csv().text(sheet), QStringLiteral("\r\n\r\n\r\n"));
        const QMap<QString, XlsxCell> none = [&] {
            // Written to disk because readXlsx reads from a file.
            ExportSaveFile(path(QStringLiteral("none.xlsx")), ExportXlsx().render(sheet));
            return readXlsx(path(QStringLiteral("none.xlsx")));
        }();
        // Even with no columns, the workbook still holds the title.
        QCOMPARE(none.value(QStringLiteral("A1")).value, Title);
    }

    void htmlReadsBack() {
        const ExportSampleTable table = ExportSample::table();
        const QByteArray bytes = ExportHtml().render(wholeSheet(table));
        QVERIFY(bytes.contains("<meta charset=\"utf-8\">"));
        const QString html = QString::fromUtf8(bytes);
        QVERIFY(html.contains(QLatin1String("<h1>Clients</h1>")));
        QVERIFY(html.contains(QStringLiteral("<p>%1</p>").arg(Footer)));
        // The number cell is marked and right-aligned, written with a point and no grouping.
        QVERIFY(html.contains(QLatin1String("<td class=\"number\" align=\"right\">1234.5</td>")));
        // A browser shows a tab as a space, and so does the reader.
        QList<QStringList> shown =
            QList<QStringList>{Captions} + Texts + QList<QStringList>{TotalTexts};
        for (QStringList& row : shown)
            row.replaceInStrings(QStringLiteral("\t"), QStringLiteral(" "));
        QCOMPARE(htmlTable(html), shown);
    }

    void xlsxHoldsTypedCells() {
        const ExportSampleTable table = ExportSample::table();
        const QString fileName = path(QStringLiteral("list.xlsx"));
        ExportSaveFile(fileName, ExportXlsx().render(wholeSheet(table)));
        const QMap<QString, XlsxCell> cells = readXlsx(fileName);

        // Row 1 holds the title and row 2 the captions, so data starts at row 3.
        QCOMPARE(cells.value(QStringLiteral("A1")).value, Title);
        for (int c = 0; c < Captions.size(); ++c)
            QCOMPARE(cells.value(QChar(u'A' + c) + QStringLiteral("2")).value, Captions.at(c));
        QCOMPARE(cells.value(QStringLiteral("A3")).value, TrickyText);
        // Text is written inline rather than through a shared string table.
        QCOMPARE(cells.value(QStringLiteral("A3")).type, QStringLiteral("inlineStr"));

        struct Typed {
            const char* ref;
            double value;
            int numberFormat;
        };
        // Dates and times are stored as day counts: a date is Day and a time of day is the
        // fraction Start. 14 and 0 are the built-in date and general formats.
        const Typed typed[] = {{"B3", 1234.5, 0},
                               {"C3", Day, 14},
                               {"D3", Start, 21},     // h:mm:ss
                               {"E3", 1234567.47, 4}, // #,##0.00
                               {"B4", -7, 0}};
        for (const Typed& t : typed) {
            const XlsxCell cell = cells.value(QLatin1String(t.ref));
            // An empty t attribute marks a numeric cell.
            QVERIFY2(cell.type.isEmpty(), t.ref);
            QCOMPARE(cell.value.toDouble(), t.value);
            QCOMPARE(cell.numberFormat, t.numberFormat);
        }
        // A length of time is a number of days shown in hours that go past 24.
        const XlsxCell worked = cells.value(QStringLiteral("H3"));
        QVERIFY(worked.type.isEmpty());
        // The sample length is 26.5 hours, stored as 26.5 / 24, about 1.104 days.
        QCOMPARE(worked.value.toDouble(), Worked.days());
        QCOMPARE(worked.formatCode, QStringLiteral("[h]:mm:ss"));
        QCOMPARE(cells.value(QStringLiteral("F3")).value, QStringLiteral("Y"));
        QCOMPARE(cells.value(QStringLiteral("F4")).value, QStringLiteral("N"));
        // No cell element is written for an empty value: the sample's G column and the second
        // row's date.
        QVERIFY(!cells.contains(QStringLiteral("G3")));
        QVERIFY(!cells.contains(QStringLiteral("C4")));
        // The sums under the rows, as values; the footer below them.
        QCOMPARE(cells.value(QStringLiteral("A5")).value, QStringLiteral("Total"));
        QCOMPARE(cells.value(QStringLiteral("E5")).value.toDouble(), 1234567.47);
        QCOMPARE(cells.value(QStringLiteral("H5")).value.toDouble(), Worked.days());
        // The plain number column gets no total.
        QVERIFY(!cells.contains(QStringLiteral("B5")));
        QCOMPARE(cells.value(QStringLiteral("A7")).value, Footer);
    }

    // A length is written as the list shows it, without the part of a second
    // that the spreadsheet would round up: 69.5 s is 00:01:09 there too.
    void xlsxLengthsAsTheListShowsThem() {
        const ExportSampleTable table({QStringLiteral("WORKED")},
                                      {{ExportValue::fromDuration(Duration::fromMSecs(69500))}});
        const QString fileName = path(QStringLiteral("lengths.xlsx"));
        ExportSaveFile(
            fileName, ExportXlsx().render(ExportSheet(table, {QStringLiteral("WORKED")},
                                                      {QStringLiteral("Worked")}, Title, Created)));
        const QMap<QString, XlsxCell> cells = readXlsx(fileName);
        // The stored day fraction times 86400 seconds gives 69, not 69.5.
        QCOMPARE(cells.value(QStringLiteral("A3")).value.toDouble() * 86400, 69.0);
        QCOMPARE(cells.value(QStringLiteral("A3")).formatCode, QStringLiteral("[h]:mm:ss"));
    }

    void xlsxShortensTextsTooLongForACell() {
        // 40000 characters, more than the 32767 a spreadsheet cell can hold.
        const QString longText(40000, QLatin1Char('x'));
        const ExportSampleTable table({QStringLiteral("TEXT")},
                                      {{ExportValue::fromText(longText)}});
        const QString fileName = path(QStringLiteral("long.xlsx"));
        ExportSaveFile(fileName,
                       ExportXlsx().render(ExportSheet(table, {QStringLiteral("TEXT")},
                                                       {QStringLiteral("Text")}, Title, Created)));
        const QString written = readXlsx(fileName).value(QStringLiteral("A3")).value;
        // Cut to exactly the limit, and the end shows the text was shortened.
        QCOMPARE(written.size(), 32767);
        QVERIFY(written.endsWith(QLatin1String("xxx...")));
    }

    // An OpenDocument spreadsheet as readers take it: its type first and
    // unpacked; dates, times, money and numbers as values of their kind,
    // lengths as durations that count past a day; texts whole.
    void odsHoldsTypedCells() {
        const ExportSampleTable table = ExportSample::table();
        const QString fileName = path(QStringLiteral("list.ods"));
        ExportSaveFile(fileName, ExportOds().render(wholeSheet(table)));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A zip local header is 30 bytes, so the first entry's name starts there. Finding the
        // media type at 38, right after the 8-byte name, needs mimetype to be the first entry,
        // with no extra field, and stored unpacked.
        QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype"));
        QCOMPARE(bytes.mid(38, 46), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
        const QMap<QString, QByteArray> zip = readExportZip(fileName);
        // The manifest has to list the content part for readers to find it.
        QVERIFY(zip.value(QStringLiteral("META-INF/manifest.xml")).contains("content.xml"));
        const QList<QList<OdsCell>> rows = readOds(zip.value(QStringLiteral("content.xml")));

        // Title, captions, two data rows, totals, an empty row and the footer.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.at(0).first().text, Title);
        for (int c = 0; c < Captions.size(); ++c)
            QCOMPARE(rows.at(1).at(c).text, Captions.at(c));
        const QList<OdsCell>& first = rows.at(2);
        QCOMPARE(first.at(0).type, QStringLiteral("string"));
        QCOMPARE(first.at(0).text, TrickyText);
        const struct {
            int column;
            const char* type;
            const char* value;
        } typed[] = {{1, "float", "1234.5"},
                     {2, "date", "2026-03-15"},
                     {3, "time", "PT09H30M00S"},
                     {4, "float", "1234567.47"},
                     {7, "time", "PT26H30M00S"}};
        for (const auto& t : typed) {
            QCOMPARE(first.at(t.column).type, QLatin1String(t.type));
            QCOMPARE(first.at(t.column).value, QLatin1String(t.value));
        }
        // A cell reaches its data style through its cell style; name is the element name readOds
        // stored.
        QCOMPARE(first.at(2).dataStyle.value(QStringLiteral("name")), QStringLiteral("date-style"));
        QCOMPARE(first.at(4).dataStyle.value(QStringLiteral("name")),
                 QStringLiteral("number-style"));
        // 26:30:00, not 02:30:00.
        QCOMPARE(first.at(7).dataStyle.value(QStringLiteral("number:truncate-on-overflow")),
                 QStringLiteral("false"));
        QCOMPARE(first.at(5).text, QStringLiteral("Y"));
        // The empty sample cell has no value type at all.
        QVERIFY(first.at(6).type.isEmpty());
        QCOMPARE(rows.at(3).at(0).text, BrokenText);
        QCOMPARE(rows.at(3).at(1).value, QStringLiteral("-7"));
        // The second row has no date.
        QVERIFY(rows.at(3).at(2).type.isEmpty());
        // The sums under the rows, the footer below them.
        QCOMPARE(rows.at(4).at(0).text, QStringLiteral("Total"));
        QCOMPARE(rows.at(4).at(4).value, QStringLiteral("1234567.47"));
        QCOMPARE(rows.at(4).at(7).value, QStringLiteral("PT26H30M00S"));
        // The plain number column has no total here either.
        QVERIFY(rows.at(4).at(1).type.isEmpty());
        QCOMPARE(rows.at(6).first().text, Footer);
    }

    // Each value as the list shows it: a length in whole seconds, a moment
    // with its day, spaces that a reader would fold kept.
    void odsValues_data() {
        QTest::addColumn<ExportValue>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("written"); // the value, or the text of a string
        // Half a second is dropped, as the list does, not rounded up.
        QTest::newRow("part of a second")
            << ExportValue::fromDuration(Duration::fromMSecs(69500)) << "time"
            << "PT00H01M09S";
        // The sign comes before the whole duration.
        QTest::newRow("negative length")
            << ExportValue::fromDuration(Duration::fromSeconds(-90)) << "time"
            << "-PT00H01M30S";
        QTest::newRow("moment") << ExportValue::fromTime(Day + Start) << "date"
                                << "2026-03-15T09:30:00";
        // 0.1 + 0.2 is not exactly 0.3 as a double; written to the cent, it is 0.30.
        QTest::newRow("cents") << ExportValue::fromMoney(0.1 + 0.2) << "float"
                               << "0.30";
        // Runs of spaces survive because they are written with text:s, which readOds expands back.
        QTest::newRow("spaces") << ExportValue::fromText(QStringLiteral("a   b  c d")) << "string"
                                << "a   b  c d";
    }

    void odsValues() {
        QFETCH(ExportValue, value);
        QFETCH(QString, type);
        QFETCH(QString, written);
        const ExportSampleTable table({QStringLiteral("V")}, {{value}});
        const QString fileName = path(QStringLiteral("value.ods"));
        ExportSaveFile(fileName,
                       ExportOds().render(ExportSheet(table, {QStringLiteral("V")},
                                                      {QStringLiteral("V")}, Title, Created)));
        const OdsCell cell =
            readOds(readExportZip(fileName).value(QStringLiteral("content.xml"))).at(2).first();
        QCOMPARE(cell.type, type);
        // A string is compared by its text, and any other type by its value attribute.
        QCOMPARE(type == QLatin1String("string") ? cell.text : cell.value, written);
    }

    // The PDF's paper is the documents' own: upright for a narrow list,
    // turned for a wide one; a long list takes pages as it needs.
    void pdfPages_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("mediaBox");
        QTest::addColumn<int>("pages");
        // 595 by 842 points is A4 upright; wide swaps the two.
        QTest::newRow("narrow") << false << 3 << QByteArray("0 0 595 842") << 1;
        QTest::newRow("wide") << true << 3 << QByteArray("0 0 842 595") << 1;
        QTest::newRow("long") << false << 300 << QByteArray("0 0 595 842") << 5;
    }

    void pdfPages() {
        QFETCH(bool, wide);
        QFETCH(int, rows);
        QFETCH(QByteArray, mediaBox);
        QFETCH(int, pages);
        // Fourteen columns of this text are enough to turn the page; two keep it upright.
        const int columns = wide ? 14 : 2;
        QStringList fields;
        for (int c = 0; c < columns; ++c)
            fields << QStringLiteral("F%1").arg(c);
        QList<QList<ExportValue>> values(rows);
        for (QList<ExportValue>& row : values) {
            for (int c = 0; c < columns; ++c)
                row << ExportValue::fromText(QStringLiteral("Website redesign %1").arg(c));
        }
        const ExportSampleTable table(fields, values);
        const QByteArray pdf =
            ExportPdf().render(ExportSheet(table, fields, fields, Title, Created));
        QVERIFY(pdf.startsWith("%PDF-"));
        // The writer gives the paper in fractions of a point: compared in whole points.
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("/MediaBox \\[([0-9. ]+)\\]"))
                .match(QString::fromLatin1(pdf));
        QVERIFY(box.hasMatch());
        QStringList points;
        for (const QString& number : box.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            points << QString::number(qRound(number.toDouble()));
        QCOMPARE(points.join(QLatin1Char(' ')).toLatin1(), mediaBox);
        // /Type /Page also matches each /Type /Pages, so those matches are taken off to count only
        // the pages.
        const qsizetype pageCount = pdf.count("/Type /Page") - pdf.count("/Type /Pages");
        // The short lists must fill exactly the expected pages; the long one needs at least that
        // many, leaving the exact count free.
        QVERIFY2(rows < 100 ? pageCount == pages : pageCount >= pages,
                 qPrintable(QString::number(pageCount)));
    }

    void rtfReadsBack() {
        const ExportSampleTable table = ExportSample::table();
        const QByteArray rtf = ExportRtf().render(wholeSheet(table));
        for (const char c : rtf)
            QVERIFY(uchar(c) < 0x80); // every other character is written as a code
        // ExportDocument parses the RTF back into table records and plain paragraphs.
        const ExportDocument document = ExportDocument::fromRtf(rtf);
        QCOMPARE(document.records(),
                 (QList<QStringList>{Captions} + Texts + QList<QStringList>{TotalTexts}));
        QCOMPARE(document.paragraphs, (QStringList{Title, Footer}));
        // The amount cell is right-aligned and not bold.
        QVERIFY(rtf.contains("\\qr\\b0 1234.5\\cell"));
    }

    void docxReadsBack() {
        const ExportSampleTable table = ExportSample::table();
        const QString fileName = path(QStringLiteral("list.docx"));
        ExportSaveFile(fileName, ExportDocx().render(wholeSheet(table)));
        const QMap<QString, QByteArray> zip = readExportZip(fileName);
        // QMap keys come out sorted, so this is the full list of parts in name order.
        QCOMPARE(zip.keys(),
                 (QStringList{"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels",
                              "word/document.xml", "word/styles.xml"}));
        const ExportDocument document = ExportDocument::fromDocx(fileName);
        QCOMPARE(document.records(),
                 (QList<QStringList>{Captions} + Texts + QList<QStringList>{TotalTexts}));
        // Two empty paragraphs separate the title and the footer from the table.
        QCOMPARE(document.paragraphs, (QStringList{Title, QString(), QString(), Footer}));
        QCOMPARE(document.headerLines, 1);
    }

    void difReadsBack() {
        const ExportSampleTable table = ExportSample::table();
        const QList<QStringList> tuples = readDif(ExportDif().render(wholeSheet(table)));
        // The emoji is not in the code page that spreadsheets read the format in.
        QString oneLine = TrickyText;
        // DIF values stay on one line, so the line break becomes a space.
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '))
            .replace(QStringLiteral("😀"), QStringLiteral("?"));
        const QString secondLine = QString(BrokenText).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Captions and the two rows; DIF gets no title, totals or footer.
        QCOMPARE(tuples.size(), 3);
        QCOMPARE(tuples.at(0), Captions);
        // Dates use the British short form and times have no seconds, unlike in the delimited
        // files.
        QCOMPARE(tuples.at(1), (QStringList{oneLine, "1234.5", "15/03/2026", "09:30", "1234567.47",
                                            "Y", "", "26:30:00"}));
        // Empty cells are read back as empty strings.
        QCOMPARE(tuples.at(2), (QStringList{secondLine, "-7", "", "", "", "N", "", ""}));
    }

    void difWritesTheWindowsCodePage() {
        const ExportSampleTable table({QStringLiteral("TEXT")},
                                      {{ExportValue::fromText(QStringLiteral("5 € – “ok” ü 中"))}});
        const QByteArray dif = ExportDif().render(
            ExportSheet(table, {QStringLiteral("TEXT")}, {QStringLiteral("Text")}, Title, Created));
        // Compared as raw bytes in the Windows code page, not UTF-8.
        QVERIFY(dif.contains("\"5 \x80 \x96 \x93ok\x94 \xFC ?\"\r\n"));
    }

    // A row per line under even columns; a long text ends in "...", numbers on the right.
    void plainTextLinesUp() {
        const ExportSampleTable table = ExportSample::table();
        const QStringList lines =
            QString::fromUtf8(ExportPlainText().render(
                                  ExportSheet(table, {"TEXT", "AMOUNT", "FLAG"},
                                              {"Notes", "Amount", "Billable"}, Title, Created)))
                .split(QLatin1Char('\n'));
        // The first sample text cut to 37 characters; with the three dots it fills the 40-wide
        // Notes column.
        const QString first = QStringLiteral("Said \"hi\", then; it's <b>&amp; C:\\Not");
        QCOMPARE(first.size(), 37);
        const QStringList expected = {
            Title,
            QString(),
            QStringLiteral("Notes                                     Amount  Billable"),
            QStringLiteral("----------------------------------------  ------  --------"),
            first + QStringLiteral("...  1234.5  Y"),
            QStringLiteral("plain second line                             -7  N"),
            QString(),
            Footer,
            QString()};
        QCOMPARE(lines, expected);
    }

    // A full disk fails the write and leaves the file that was there whole.
    void aFullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString fileName = device.path() + QStringLiteral("list.html");
        // The old contents that the failed save has to keep.
        ExportSaveFile(fileName, QByteArrayLiteral("old"));
        device.fill();
        // 256 KiB does not fit on the filled device, so the save throws.
        QVERIFY_THROWS_EXCEPTION(EWriteError,
                                 ExportSaveFile(fileName, QByteArray(256 * 1024, 'x')));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The failed save has left the earlier file as it was.
        QCOMPARE(file.readAll(), QByteArrayLiteral("old"));
    }

    void aFileThatCannotBeWrittenIsReported() {
        const QString fileName = path(QStringLiteral("missing-folder/list.csv"));
        try {
            ExportSaveFile(fileName, QByteArrayLiteral("data"));
            QFAIL("no error");
        } catch (const EWriteError& error) {
            // The message starts with the path; the list command shows it under its own first
            // line.
            QVERIFY(error.message().startsWith(fileName + QLatin1String(" cannot be written: ")));
        }
        // Nothing is left at the path after the failure.
        QVERIFY(!QFile::exists(fileName));
    }
};

QTEST_MAIN(TestListExportFormats)
#include "tst_listexportformats.moc"
