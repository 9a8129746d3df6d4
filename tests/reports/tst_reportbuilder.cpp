#include "MemoryTable.h"
#include "TotalsVariables.h"
#include "platform/Clock.h"
#include "reports/MemoView.h"
#include "reports/PictureView.h"
#include "reports/Report.h"
#include "reports/ReportError.h"
#include "reports/ReportPaper.h"
#include "reports/ReportUnits.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QString testFile(const char* name) {
    return QStringLiteral(REPORT_TEST_FILES) + QLatin1String(name);
}

// Row i belongs to project i / perGroup and takes 1 to 7 hours.
MemoryTable timesheets(int rows, int perGroup) {
    MemoryTable table({QStringLiteral("PROJECT"), QStringLiteral("DATE_TEXT"),
                       QStringLiteral("NOTES"), QStringLiteral("HOURS")});
    for (int i = 0; i < rows; ++i) {
        table.append({QStringLiteral("Project %1").arg(i / perGroup, 2, 10, QLatin1Char('0')),
                      QStringLiteral("2024-01-%1").arg(i % 28 + 1), QStringLiteral("Row %1").arg(i),
                      QString::number(i % 7 + 1)});
    }
    return table;
}

int hoursOf(int row) {
    return row % 7 + 1;
}

QStringList textsOf(const BuiltPage& page, BandType band) {
    QStringList texts;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Kind::Text && item.band == band)
            texts.append(item.text);
    }
    return texts;
}

const PageItem* itemWithText(const BuiltPage& page, const QString& text) {
    for (const PageItem& item : page.items) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

// A report file made of the given bands, on A4 with 10 mm margins.
class InlineReport {
public:
    explicit InlineReport(const QString& bands) {
        QFile file(m_dir.filePath(QStringLiteral("inline.frf")));
        file.open(QIODevice::WriteOnly);
        file.write("<report><page paper=\"A4\"/>" + bands.toUtf8() + "</report>");
    }
    QString path() const { return m_dir.filePath(QStringLiteral("inline.frf")); }

private:
    QTemporaryDir m_dir;
};

class AnswerVariables : public ReportVariables {
public:
    std::optional<QString> value(const QString& name) override {
        if (name == QLatin1String("VAR"))
            return QStringLiteral("var value");
        if (name == QLatin1String("SHADOWED"))
            return QStringLiteral("from callback");
        return std::nullopt;
    }
};

} // namespace

class TestReportBuilder : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30))); }
    void cleanup() {
        Clock::useSystemTime();
        QLocale::setDefault(QLocale::c());
    }

    // Headers, footers, page numbers, group bands and page totals over many pages.
    void groupedListBreaksIntoPages() {
        MemoryTable table = timesheets(120, 30);
        TotalsVariables variables(table);
        Report report;
        QVERIFY2(report.load(testFile("grouped.frf")), qPrintable(report.errorString()));
        report.setDataSource(&table);
        report.setVariables(&variables);
        QVERIFY2(report.build(), qPrintable(report.errorString()));

        const BuiltReport& built = report.pages();
        const qsizetype count = built.pages.size();
        QVERIFY(count >= 3);
        const QRectF area = built.page.printableRect();
        const double footerTop = area.bottom() - ReportUnits::fromMm(8);
        QStringList body;
        for (qsizetype p = 0; p < count; ++p) {
            const BuiltPage& page = built.pages.at(p);
            const PageItem* number =
                itemWithText(page, QStringLiteral("Page %1 of %2").arg(p + 1).arg(count));
            QVERIFY2(number, qPrintable(QStringLiteral("page %1 has no number").arg(p + 1)));
            QCOMPARE(number->rect.top(), area.top());
            QCOMPARE(textsOf(page, BandType::PageFooter).size(), 2);
            int hours = 0;
            for (const PageItem& item : page.items) {
                if (item.band == BandType::PageFooter) {
                    QVERIFY(item.rect.top() >= footerTop - 0.01);
                    QVERIFY(item.rect.bottom() <= area.bottom() + 0.01);
                    continue;
                }
                QVERIFY2(item.rect.bottom() <= footerTop + 0.01, qPrintable(item.text));
                if (item.text.startsWith(QLatin1String("Row ")))
                    hours += hoursOf(item.text.mid(4).toInt());
                if (item.band == BandType::GroupHeader || item.band == BandType::GroupFooter ||
                    item.text.startsWith(QLatin1String("Row ")))
                    body.append(item.text);
            }
            // The page total counts the rows of its own page only.
            QVERIFY(textsOf(page, BandType::PageFooter)
                        .contains(QStringLiteral("Hours on this page: %1").arg(hours)));
        }

        QStringList expected;
        int grand = 0;
        for (int group = 0; group < 4; ++group) {
            const QString project = QStringLiteral("Project 0%1").arg(group);
            expected.append(QStringLiteral("Project: ") + project);
            int total = 0;
            for (int row = group * 30; row < group * 30 + 30; ++row) {
                expected.append(QStringLiteral("Row %1").arg(row));
                total += hoursOf(row);
            }
            expected.append(QStringLiteral("Total %1: %2").arg(project).arg(total));
            grand += total;
        }
        QCOMPARE(body, expected);
        QCOMPARE(textsOf(built.pages.first(), BandType::ReportTitle),
                 QStringList{QStringLiteral("Timesheets by Project")});
        QCOMPARE(textsOf(built.pages.at(1), BandType::MasterHeader), QStringList());
        QCOMPARE(textsOf(built.pages.last(), BandType::ReportSummary),
                 QStringList{QStringLiteral("Grand total: %1").arg(grand)});
    }

    // Whatever the group sizes, no page ends with a group's header and none
    // starts with a group's footer: they go to the next page with a row of
    // their group. The page totals still count the rows of their own page.
    void groupBandsKeptWithTheirRows() {
        for (int perGroup = 1; perGroup <= 12; ++perGroup) {
            const QString label = QStringLiteral("%1 rows a group").arg(perGroup);
            MemoryTable table = timesheets(150, perGroup);
            TotalsVariables variables(table);
            Report report;
            QVERIFY(report.load(testFile("grouped.frf")));
            report.setDataSource(&table);
            report.setVariables(&variables);
            QVERIFY2(report.build(), qPrintable(report.errorString()));
            for (const BuiltPage& page : report.pages().pages) {
                QList<BandType> body;
                int hours = 0;
                for (const PageItem& item : page.items) {
                    if (item.band == BandType::GroupHeader || item.band == BandType::MasterData ||
                        item.band == BandType::GroupFooter)
                        body.append(item.band);
                    if (item.text.startsWith(QLatin1String("Row ")))
                        hours += hoursOf(item.text.mid(4).toInt());
                }
                QVERIFY2(!body.isEmpty(), qPrintable(label));
                QVERIFY2(body.last() != BandType::GroupHeader, qPrintable(label));
                QVERIFY2(body.first() != BandType::GroupFooter, qPrintable(label));
                QVERIFY2(textsOf(page, BandType::PageFooter)
                             .contains(QStringLiteral("Hours on this page: %1").arg(hours)),
                         qPrintable(label));
            }
        }
    }

    // A small page where a group's total would fall on the page break: the
    // group's last row goes to the next page with it, a group of one row goes
    // whole, a row that stretches beyond its band's height is measured with
    // its footer; the report's summary moves alone, never the group before it.
    void groupFooterKeptWithItsLastRow_data() {
        QTest::addColumn<QStringList>("rows"); // project and notes of each row
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::newRow("footer on the break")
            << QStringList{"A", "A1", "A", "A2", "A", "A3", "A", "A4", "A", "A5", "B", "B1"}
            << QList<QStringList>{{"Project A", "A1", "A2", "A3", "A4"},
                                  {"A5", "Total A", "Project B", "B1", "Total B", "Grand"}};
        QTest::newRow("group of one row")
            << QStringList{"A", "A1", "A", "A2", "B", "B1"}
            << QList<QStringList>{{"Project A", "A1", "A2", "Total A"},
                                  {"Project B", "B1", "Total B", "Grand"}};
        QTest::newRow("stretching last row")
            << QStringList{"A", "A1", "A", "A2\n.\n.\n.\n.\n."}
            << QList<QStringList>{{"Project A", "A1"}, {"A2", "Total A", "Grand"}};
        QTest::newRow("summary on the break")
            << QStringList{"A", "A1", "A", "A2", "A", "A3", "A", "A4"}
            << QList<QStringList>{{"Project A", "A1", "A2", "A3", "A4", "Total A"}, {"Grand"}};
    }
    void groupFooterKeptWithItsLastRow() {
        QFETCH(QStringList, rows);
        QFETCH(QList<QStringList>, pages);
        // Rows of 6 mm under group headers, footers and a summary of 8 mm on a
        // body of 44 mm.
        InlineReport file(QStringLiteral(
            "<band name=\"H\" type=\"GroupHeader\" height=\"8\" condition=\"[PROJECT]\">"
            "<memo name=\"HM\" width=\"80\" height=\"8\"><text>Project [PROJECT]</text>"
            "</memo></band>"
            "<band name=\"D\" type=\"MasterData\" height=\"6\">"
            "<memo name=\"DM\" width=\"80\" height=\"6\" size=\"10\" stretch=\"true\">"
            "<text>[NOTES]</text></memo></band>"
            "<band name=\"F\" type=\"GroupFooter\" height=\"8\" group=\"H\">"
            "<memo name=\"FM\" width=\"80\" height=\"8\"><text>Total [PROJECT]</text>"
            "</memo></band>"
            "<band name=\"S\" type=\"ReportSummary\" height=\"8\">"
            "<memo name=\"SM\" width=\"80\" height=\"8\"><text>Grand</text></memo></band>"));
        MemoryTable table({QStringLiteral("PROJECT"), QStringLiteral("NOTES")});
        for (qsizetype i = 0; i < rows.size(); i += 2)
            table.append({rows.at(i), rows.at(i + 1)});
        Report report;
        QVERIFY(report.load(file.path()));
        PageSetup& page = report.layout().pageSetup();
        page.margins.setBottom(page.size().height() - page.margins.top() - ReportUnits::fromMm(44));
        report.setDataSource(&table);
        QVERIFY2(report.build(), qPrintable(report.errorString()));
        QList<QStringList> built;
        for (const BuiltPage& p : report.pages().pages) {
            QStringList texts;
            for (const PageItem& item : p.items)
                texts.append(item.text.section(QLatin1Char('\n'), 0, 0));
            built.append(texts);
        }
        QCOMPARE(built, pages);
    }

    // Each row once, each group footer once with its group's last row current,
    // in print order; group conditions are read a row ahead, so a row knows the
    // groups it closes before it prints. The current row is given back and a
    // rebuild starts afresh.
    void variablesAskedInPrintOrder() {
        MemoryTable table = timesheets(3, 2);
        TotalsVariables variables(table);
        Report report;
        QVERIFY(report.load(testFile("grouped.frf")));
        report.setDataSource(&table);
        report.setVariables(&variables);
        table.moveTo(1);
        QVERIFY(report.build());

        const QStringList wanted{QStringLiteral("PROJECT"), QStringLiteral("DURATION"),
                                 QStringLiteral("TOTALDURATION"), QStringLiteral("GTOTALDURATION"),
                                 QStringLiteral("PAGETOTAL")};
        QStringList asked;
        for (const QString& entry : variables.log) {
            if (wanted.contains(entry.section(QLatin1Char('@'), 0, 0)))
                asked.append(entry);
        }
        const QStringList expected{"PROJECT@0",        "PROJECT@1",  "PROJECT@0", "DURATION@0",
                                   "PROJECT@2",        "DURATION@1", "PROJECT@1", "TOTALDURATION@1",
                                   "PROJECT@2",        "DURATION@2", "PROJECT@2", "TOTALDURATION@2",
                                   "GTOTALDURATION@2", "PAGETOTAL@2"};
        QCOMPARE(asked, expected);
        QCOMPARE(table.currentRow(), 1);

        const QStringList first = textsOf(report.pages().pages.last(), BandType::ReportSummary);
        QVERIFY(report.build());
        QCOMPARE(variables.builds, 2);
        QCOMPARE(textsOf(report.pages().pages.last(), BandType::ReportSummary), first);
        QCOMPARE(first, QStringList{QStringLiteral("Grand total: %1").arg(1 + 2 + 3)});
    }

    void nameResolution_data() {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("text");
        QTest::newRow("callback") << "[VAR]"
                                  << "var value";
        QTest::newRow("field of the current row") << "[NAME]"
                                                  << "field value";
        QTest::newRow("field name in any case") << "Name: [name]"
                                                << "Name: field value";
        QTest::newRow("callback before field") << "[SHADOWED]"
                                               << "from callback";
        QTest::newRow("page numbers") << "[PAGE]/[PAGES]"
                                      << "1/1";
        QTest::newRow("date of the build, four-digit year") << "[DATE]"
                                                            << "05.03.2024";
        QTest::newRow("field before report variable") << "[TIME]"
                                                      << "field time";
        QTest::newRow("unclosed bracket is text") << "a [b"
                                                  << "a [b";
    }
    void nameResolution() {
        QFETCH(QString, memo);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        InlineReport file(
            QStringLiteral("<band name=\"D\" type=\"MasterData\" height=\"6\">"
                           "<memo name=\"M\" width=\"80\" height=\"6\"><text>%1</text>"
                           "</memo></band>")
                .arg(memo.toHtmlEscaped()));
        MemoryTable table(
            {QStringLiteral("NAME"), QStringLiteral("SHADOWED"), QStringLiteral("TIME")});
        table.append({QStringLiteral("field value"), QStringLiteral("from field"),
                      QStringLiteral("field time")});
        AnswerVariables variables;
        Report report;
        QVERIFY(report.load(file.path()));
        report.setDataSource(&table);
        report.setVariables(&variables);
        QVERIFY2(report.build(), qPrintable(report.errorString()));
        QCOMPARE(textsOf(report.pages().pages.first(), BandType::MasterData), QStringList{text});
    }

    // A name nobody answers is a mistake in the report file: say where it is.
    void unknownNameFailsTheBuild() {
        InlineReport file(QStringLiteral(
            "<band name=\"D\" type=\"MasterData\" height=\"6\">"
            "<memo name=\"Amount\" width=\"80\" height=\"6\"><text>[NOPE]</text></memo></band>"));
        MemoryTable table({QStringLiteral("NAME")});
        table.append({QStringLiteral("x")});
        Report report;
        QVERIFY(report.load(file.path()));
        report.setDataSource(&table);
        QVERIFY(!report.build());
        QVERIFY(report.errorString().contains(QLatin1String("Amount")));
        QVERIFY(report.errorString().contains(QLatin1String("[NOPE]")));
    }

    void viewsAndBandsFoundByNameAndChanged() {
        MemoryTable table = timesheets(2, 10);
        TotalsVariables variables(table);
        Report report;
        QVERIFY(report.load(testFile("grouped.frf")));
        report.setDataSource(&table);
        report.setVariables(&variables);
        ReportLayout& layout = report.layout();

        QVERIFY(!layout.findView(QStringLiteral("NoSuchView")));
        QVERIFY(!layout.findBand(QStringLiteral("NoSuchBand")));
        QVERIFY(!layout.find<PictureView>(QStringLiteral("CompanyNameHeader")));
        MemoView* company = layout.find<MemoView>(QStringLiteral("companynameheader"));
        QVERIFY(company);
        company->setLines({QStringLiteral("Acme Ltd")});
        PictureView* logo = layout.find<PictureView>(QStringLiteral("PageLogo"));
        QVERIFY(logo);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        logo->setImage(image);
        logo->setBandAlignment(Qt::AlignRight);
        QVERIFY(report.build());
        const BuiltPage& page = report.pages().pages.first();
        QVERIFY(itemWithText(page, QStringLiteral("Acme Ltd")));
        const double right = report.pages().page.printableRect().right();
        bool logoAtRight = false;
        for (const PageItem& item : page.items)
            logoAtRight |= item.kind == PageItem::Kind::Picture && item.image == image &&
                           qFuzzyCompare(item.rect.right(), right);
        QVERIFY(logoAtRight);

        const double titleTop =
            itemWithText(page, QStringLiteral("Timesheets by Project"))->rect.top();
        layout.findBand(QStringLiteral("PageHeader1"))->setVisible(false);
        QVERIFY(report.build());
        const BuiltPage& without = report.pages().pages.first();
        QCOMPARE(textsOf(without, BandType::PageHeader), QStringList());
        QVERIFY(itemWithText(without, QStringLiteral("Timesheets by Project"))->rect.top() <
                titleTop);
    }

    void zeroRows() {
        MemoryTable table = timesheets(0, 1);
        TotalsVariables variables(table);
        Report report;
        QVERIFY(report.load(testFile("grouped.frf")));
        report.setDataSource(&table);
        report.setVariables(&variables);
        QVERIFY(report.build());
        QCOMPARE(report.pages().pages.size(), 1);
        const BuiltPage& page = report.pages().pages.first();
        QVERIFY(itemWithText(page, QStringLiteral("Page 1 of 1")));
        QVERIFY(itemWithText(page, QStringLiteral("Grand total: 0")));
        QVERIFY(itemWithText(page, QStringLiteral("Hours on this page: 0")));
        QCOMPARE(textsOf(page, BandType::GroupHeader), QStringList());
        QCOMPARE(textsOf(page, BandType::MasterData), QStringList());
        QCOMPARE(textsOf(page, BandType::GroupFooter), QStringList());
    }

    // A stretching memo grows with its text and pushes the rows after it down.
    void stretchingMemoGrowsItsBand() {
        InlineReport file(QStringLiteral(
            "<band name=\"D\" type=\"MasterData\" height=\"6\">"
            "<memo name=\"Notes\" width=\"40\" height=\"6\" wrap=\"true\" stretch=\"true\">"
            "<text>[NOTES]</text></memo></band>"));
        MemoryTable table({QStringLiteral("NOTES")});
        table.append({QStringLiteral("short")});
        table.append({QStringLiteral("a long note ").repeated(20)});
        table.append({QStringLiteral("after")});
        Report report;
        QVERIFY(report.load(file.path()));
        report.setDataSource(&table);
        QVERIFY(report.build());
        const QList<PageItem>& items = report.pages().pages.first().items;
        QCOMPARE(items.size(), 3);
        const double rowHeight = ReportUnits::fromMm(6);
        QCOMPARE(items.at(0).rect.height(), rowHeight);
        QVERIFY(items.at(1).rect.height() > 4 * rowHeight);
        QCOMPARE(items.at(2).rect.top(), items.at(1).rect.bottom());
    }

    void badFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a report") << QByteArray("<other/>") << "not a report file";
        QTest::newRow("broken XML") << QByteArray("<report><band") << "line 1";
        QTest::newRow("unknown band")
            << QByteArray("<report><band name=\"B\" type=\"Middle\" height=\"5\"/></report>")
            << "Unknown band type \"Middle\"";
        QTest::newRow("name used twice")
            << QByteArray("<report><band name=\"B\" type=\"MasterData\" height=\"5\">"
                          "<memo name=\"A\"/><line name=\"a\"/></band></report>")
            << "\"a\" is used more than once";
        QTest::newRow("footer without header")
            << QByteArray("<report><band name=\"F\" type=\"GroupFooter\" group=\"G\"/></report>")
            << "\"F\" names no group header";
        QTest::newRow("two summaries")
            << QByteArray("<report><band type=\"ReportSummary\"/><band type=\"ReportSummary\"/>"
                          "</report>")
            << "more than one ReportSummary band";
        QTest::newRow("size not a number")
            << QByteArray("<report><band name=\"B\" type=\"MasterData\" height=\"ten\"/></report>")
            << "\"ten\" of height is not a number";
        QTest::newRow("flag not true or false")
            << QByteArray("<report><band type=\"MasterData\" visible=\"yes\"/></report>")
            << "\"yes\" of visible is neither true nor false";
        QTest::newRow("unknown alignment")
            << QByteArray("<report><band type=\"MasterData\"><memo align=\"middle\"/></band>"
                          "</report>")
            << "Unknown alignment \"middle\"";
        QTest::newRow("missing picture file")
            << QByteArray("<report><band type=\"PageHeader\"><picture file=\"none.png\"/></band>"
                          "</report>")
            << "\"none.png\" cannot be read";
    }
    void badFilesAreRefused() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.frf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        Report report;
        QVERIFY(report.load(testFile("grouped.frf")));
        QVERIFY(!report.load(path));
        QVERIFY2(report.errorString().contains(message), qPrintable(report.errorString()));
        QVERIFY(report.errorString().startsWith(path));
        // The layout loaded before is still there.
        QVERIFY(report.layout().findBand(QStringLiteral("ProjectHeader")));
    }

    void paperChoice_data() {
        QTest::addColumn<bool>("hasPrinter");
        QTest::addColumn<int>("printerPaper");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("no printer, US locale") << false << -1 << "en_US"
                                               << "_ltr";
        QTest::newRow("no printer, German locale") << false << -1 << "de_DE"
                                                   << "_a4";
        QTest::newRow("no printer, British locale") << false << -1 << "en_GB"
                                                    << "_a4";
        QTest::newRow("Letter printer, German locale") << true << int(QPageSize::Letter) << "de_DE"
                                                       << "_ltr";
        QTest::newRow("A4 printer, US locale") << true << int(QPageSize::A4) << "en_US"
                                               << "_a4";
        QTest::newRow("Legal printer") << true << int(QPageSize::Legal) << "en_US"
                                       << "_a4";
    }
    void paperChoice() {
        QFETCH(bool, hasPrinter);
        QFETCH(int, printerPaper);
        QFETCH(QString, locale);
        QFETCH(QString, suffix);
        const QPageSize paper =
            printerPaper < 0 ? QPageSize() : QPageSize(QPageSize::PageSizeId(printerPaper));
        QCOMPARE(ReportPaper::fileSuffix(ReportPaper::choose(hasPrinter, paper, QLocale(locale))),
                 suffix);
    }

    void printerWithoutPaperIsAnError() {
        try {
            ReportPaper::choose(true, QPageSize(), QLocale(QStringLiteral("en_US")));
            QFAIL("no error");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Error encountered while initializing the printer."));
        }
    }

    void missingFileIsReported() {
        Report report;
        QVERIFY(!report.load(testFile("missing.frf")));
        QVERIFY(report.errorString().contains(QLatin1String("missing.frf")));
    }
};

QTEST_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
