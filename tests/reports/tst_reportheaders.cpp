/*
 * Tests how report headers, footers and titles are filled from the global program options, and how
 * report files are looked up. The tests run against a small layout written into a temporary
 * program folder. Before each test, init points the program at a fresh folder, creates the global
 * options object and loads the report from Layout. Each test sets option fields, calls
 * ApplyReportHeaders, SetClientListingTitle or FindReportFile, and reads the results back through
 * the layout's views. After each test, cleanup deletes the options and removes the folder.
 */
#include "base/TProgramOptions.h"
#include "platform/ProgramFolder.h"
#include "reports/MemoView.h"
#include "reports/PictureView.h"
#include "reports/PrinterPaperSize.h"
#include "reports/Report.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportHeaders.h"
#include "support/MessageQueue.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

namespace {

// A report with every view the program fills, the header band hidden.
const char Layout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page paper="A4" orientation="portrait" left="15" top="12" right="15" bottom="12"/>
  <band name="PageHeader1" type="PageHeader" height="26" visible="false">
    <picture name="PageLogo" left="120" top="0" width="60" height="18"/>
    <memo name="CompanyNameHeader" left="0" top="0" width="110" height="8"><text>Old name</text></memo>
    <memo name="AddressLineHeader" left="0" top="8" width="110" height="11"><text>Old address</text></memo>
  </band>
  <band name="Title" type="ReportTitle" height="14">
    <memo name="ReportHeader" left="0" top="1" width="120" height="9"><text>Title</text><text>Second line</text></memo>
  </band>
  <band name="PageFooter1" type="PageFooter" height="9">
    <memo name="PageFooter" left="0" top="2" width="120" height="6"><text>Old footer</text></memo>
  </band>
</report>
)";

// The name must be one of the memos in Layout, because the find result is used without a check.
QStringList lines(Report& report, const char* memo) {
    return report.layout().find<MemoView>(QLatin1String(memo))->lines();
}

} // namespace

class TestReportHeaders : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Reloaded from the layout file by init before every test, so changes made by one test start
    // from the stored layout in the next.
    Report m_report;

private slots:
    // The layout file is written and closed before load reads it by name, and a failed load fails
    // the test with the report's own error text.
    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        SetProgramFolder(m_folder->path());
        options = new TProgramOptions;
        QFile file(m_folder->path() + QStringLiteral("layout.frf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Layout);
        file.close();
        QVERIFY2(m_report.load(file.fileName()), qPrintable(m_report.errorString()));
    }

    // Nulls the global pointer after deleting it, so nothing later sees a freed options object;
    // the folder goes last.
    void cleanup() {
        delete options;
        options = nullptr;
        m_folder.reset();
    }

    // With nothing set the header keeps its stored visibility and the footer
    // names the program.
    void nothingSet() {
        // With the footer text empty and no company, address or logo set, the header band keeps
        // the hidden state stored in Layout.
        options->BottomText.clear();
        ApplyReportHeaders(m_report);
        QVERIFY(!m_report.layout().findBand(QStringLiteral("PageHeader1"))->isVisible());
        QCOMPARE(lines(m_report, "CompanyNameHeader"), QStringList{QStringLiteral("Old name")});
        QCOMPARE(lines(m_report, "PageFooter"),
                 QStringList{QStringLiteral("Quorvane Time Tracker ") +
                             QLatin1String(QUORVANE_VERSION)});
    }

    // Each row pairs the option's stored comma text with the lines expected in the address memo.
    void companyAddressAndFooter_data() {
        QTest::addColumn<QString>("stored"); // the option's comma text
        QTest::addColumn<QStringList>("printed");
        // Each comma splits a line and blanks are trimmed, so "Springfield 2000 " becomes
        // "Springfield 2000".
        QTest::newRow("plain lines, blanks around")
            << "12 Harbour St, Springfield 2000 ,NSW"
            << QStringList{"12 Harbour St", "Springfield 2000", "NSW"};
        // Quoted fields keep their inner commas, and a doubled quote inside a field prints as one
        // quote.
        QTest::newRow("a line holding a comma, quoted as the options keep it")
            << "\"12 Harbour St\",\"Springfield, 3000\",\"Say \"\"hello\"\"\""
            << QStringList{"12 Harbour St", "Springfield, 3000", "Say \"hello\""};
    }
    void companyAddressAndFooter() {
        QFETCH(QString, stored);
        QFETCH(QStringList, printed);
        options->CompanyName = QStringLiteral("Müller & Söhne");
        options->AddressLine = stored;
        options->BottomText = QStringLiteral("Payable within 14 days");
        // A company name alone is enough to show the hidden header band, and each memo is replaced
        // by its option's text.
        ApplyReportHeaders(m_report);
        QVERIFY(m_report.layout().findBand(QStringLiteral("PageHeader1"))->isVisible());
        QCOMPARE(lines(m_report, "CompanyNameHeader"), QStringList{options->CompanyName});
        QCOMPARE(lines(m_report, "AddressLineHeader"), printed);
        QCOMPARE(lines(m_report, "PageFooter"), QStringList{options->BottomText});
    }

    // A logo alone shows the header; a file that is no picture ends the print.
    void logo() {
        // A plain 40 by 20 image, saved as PNG, must reach the picture at its own size.
        const QString logoFile = m_folder->path() + QStringLiteral("logo.png");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(logoFile));
        options->LogoFileName = logoFile;
        ApplyReportHeaders(m_report);
        QVERIFY(m_report.layout().findBand(QStringLiteral("PageHeader1"))->isVisible());
        auto* picture = m_report.layout().find<PictureView>(QStringLiteral("PageLogo"));
        QCOMPARE(picture->image().size(), QSize(40, 20));
        // The logo is placed against the right edge of its band.
        QCOMPARE(picture->bandAlignment(), Qt::AlignRight);

        // The layout file exists but is not an image, so loading it as a logo must throw
        // ReportError.
        options->LogoFileName = m_folder->path() + QStringLiteral("layout.frf");
        QVERIFY_THROWS_EXCEPTION(ReportError, ApplyReportHeaders(m_report));
    }

    void clientListingTitle() {
        // Both stored title lines are replaced by a single line.
        SetClientListingTitle(m_report);
        QCOMPARE(lines(m_report, "ReportHeader"), QStringList{QStringLiteral("Client Listing")});
    }

    // An empty name fails quietly; a missing file is told with its full name;
    // a present one is found for the printer's paper.
    void findReportFile() {
        // Captures message boxes instead of showing them. An empty name returns false and shows
        // nothing.
        MessageQueue messages;
        QString name;
        QVERIFY(!FindReportFile(name));
        QVERIFY(messages.shown().isEmpty());

        // The suffix follows the printer's paper: Letter gives _ltr.frf and any other size gives
        // _a4.frf.
        const QString expected =
            m_folder->path() + QStringLiteral("reports/listclients") +
            (PrinterPaperSize() == PageSetup::Paper::Letter ? QStringLiteral("_ltr.frf")
                                                            : QStringLiteral("_a4.frf"));
        name = QStringLiteral("listclients");
        // Queues the OK answer for the warning box that the missing file triggers.
        messages.answer(OkButton);
        // Even on failure the name is rewritten to the full path that was tried.
        QVERIFY(!FindReportFile(name));
        QCOMPARE(name, expected);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Report file ") + expected +
                                               QStringLiteral(" not found.")});
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);

        // Copying the layout to the expected path makes the same lookup succeed.
        QDir().mkpath(m_folder->path() + QStringLiteral("reports"));
        QVERIFY(QFile::copy(m_folder->path() + QStringLiteral("layout.frf"), expected));
        name = QStringLiteral("listclients");
        QVERIFY(FindReportFile(name));
        QCOMPARE(name, expected);
    }
};

// Generates main for this test class. The moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(TestReportHeaders)
#include "tst_reportheaders.moc"
