/*
 * Drives a report preview widget through its toolbar actions, save menu, zoom box and modal
 * dialogs, and checks paging, search, export, printing and page set-up against a report built from
 * ninety in-memory timesheet rows. Each test makes its own Fixture, which loads the report file,
 * binds the table and the totals variables, builds the pages and shows the preview before any
 * action is triggered. Dialogs, file choosers, message boxes and help pages are intercepted by
 * swapping a process-wide handler for the life of a scoped object. That object must therefore
 * outlive the action that opens its dialog, and it puts the previous handler back when destroyed.
 */
#include "MemoryTable.h"
#include "TotalsVariables.h"
#include "platform/HelpPages.h"
#include "platform/ModalSeam.h"
#include "reports/PageSetupDialog.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Three pages of timesheets in four projects.
class Fixture {
public:
    // Members are built in declaration order, so the table exists before the variables are made
    // from it. The report must load before its data source and variables are set, and it must
    // build before setReport hands it to the preview.
    Fixture() : table(makeTable()), variables(table) {
        if (!report.load(QStringLiteral(REPORT_TEST_FILES "timesheets.frf")))
            qFatal("%s", qPrintable(report.errorString()));
        report.setDataSource(&table);
        report.setVariables(&variables);
        if (!report.build())
            qFatal("%s", qPrintable(report.errorString()));
        // A fixed window size gives the page view a known starting width for the zoom comparison.
        preview.resize(900, 700);
        preview.setReport(&report);
        preview.show();
    }

    // On a missing name QVERIFY2 marks the test failed and returns from this helper only, so
    // nothing is triggered and the caller carries on.
    void trigger(const char* name) {
        QAction* action = preview.findChild<QAction*>(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    }

    MemoryTable table;
    TotalsVariables variables;
    Report report;
    ReportPreview preview;

private:
    // Ninety rows: the project letter comes from i / 25, so rows 0–24 are Project A, 25–49 B,
    // 50–74 C and 75–89 D. The day cycles from 1 to 28 without zero padding, so row 0 has
    // "2024-02-1", and the hours cycle from 1 to 4.
    static MemoryTable makeTable() {
        MemoryTable t({QStringLiteral("PROJECT"), QStringLiteral("DATE_TEXT"),
                       QStringLiteral("NOTES"), QStringLiteral("HOURS"),
                       QStringLiteral("CATEGORY")});
        for (int i = 0; i < 90; ++i)
            t.append({QStringLiteral("Project %1").arg(QChar(u'A' + i / 25)),
                      QStringLiteral("2024-02-%1").arg(i % 28 + 1), QStringLiteral("Row %1").arg(i),
                      QString::number(i % 4 + 1), QStringLiteral("Design")});
        return t;
    }
};

// Answers the next modal dialog with a function of the test, once.
class ModalAnswer {
public:
    // The handler captures this, so the object must stay where it is while installed. Every dialog
    // shown during its life is counted and gets the test function's return value as its result.
    explicit ModalAnswer(std::function<int(QDialog&)> answer)
        : m_previous(SetModalHandler([this, answer](QDialog& d) {
              ++m_shown;
              return answer(d);
          })) {}
    // Restoring the saved handler lets nested answers unwind in reverse order.
    ~ModalAnswer() { SetModalHandler(m_previous); }
    int shown() const { return m_shown; }

private:
    ModalHandler m_previous;
    int m_shown = 0;
};

// A file that cannot be opened reads as an empty string, so a missing export makes the following
// content checks fail.
QString readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

private slots:
    // The save menu must list each export format's title followed by "...", in the order
    // allReportExports returns them.
    void offersEveryCommandAndFormat() {
        Fixture f;
        for (const char* name : {"OpenAction", "PrintAction", "FindAction", "HelpAction",
                                 "CloseAction", "PageSetupAction", "NextPageAction"})
            QVERIFY2(f.preview.findChild<QAction*>(QLatin1String(name)), name);
        QVERIFY(f.preview.findChild<QComboBox*>(QStringLiteral("ZoomBox")));
        auto* save = f.preview.findChild<QToolButton*>(QStringLiteral("SaveButton"));
        QVERIFY(save && save->menu());
        QStringList formats;
        for (const auto& format : allReportExports())
            formats.append(format->title() + QStringLiteral("..."));
        QStringList offered;
        for (QAction* action : save->menu()->actions())
            offered.append(action->text());
        QCOMPARE(offered, formats);

        // Help (F1) opens the manual's page of the preview.
        QStringList pages;
        // SetHelpViewer returns the viewer it replaces, which is put back right after the trigger.
        const HelpViewer previous =
            SetHelpViewer([&pages](const QString& page, QWidget*) { pages << page; });
        f.trigger("HelpAction");
        SetHelpViewer(previous);
        QCOMPARE(pages, QStringList{QStringLiteral("report-preview")});
    }

    void pagingAndZoom() {
        Fixture f;
        QCOMPARE(f.report.pages().pages.size(), 3);
        auto* label = f.preview.findChild<QLabel*>(QStringLiteral("PageLabel"));
        QCOMPARE(label->text(), QStringLiteral("Page 1 of 3"));
        f.trigger("NextPageAction");
        QCOMPARE(f.preview.currentPage(), 1);
        QCOMPARE(label->text(), QStringLiteral("Page 2 of 3"));
        // Next at the last page, and Prior at the first page, leave the page index unchanged at 2
        // and 0.
        f.trigger("LastPageAction");
        f.trigger("NextPageAction");
        QCOMPARE(f.preview.currentPage(), 2);
        f.trigger("FirstPageAction");
        f.trigger("PriorPageAction");
        QCOMPARE(f.preview.currentPage(), 0);

        auto* zoom = f.preview.findChild<QComboBox*>(QStringLiteral("ZoomBox"));
        auto* view = f.preview.findChild<QWidget*>(QStringLiteral("PageView"));
        // Going from 100% to 200% must roughly double the page view's width, within a 40-pixel
        // margin.
        zoom->setCurrentText(QStringLiteral("100%"));
        const int width = view->width();
        zoom->setCurrentText(QStringLiteral("200%"));
        QVERIFY(qAbs(view->width() - 2 * width) < 40);
        // Paging still works after a zoom change.
        f.trigger("LastPageAction");
        QCOMPARE(f.preview.currentPage(), 2);
    }

    // The search matches regardless of case: "row 80" finds "Row 80", which the preview shows on
    // the third page, index 2.
    void findGoesToThePageOfTheText() {
        Fixture f;
        ModalAnswer answer([](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(QStringLiteral("row 80"));
            return int(QDialog::Accepted);
        });
        f.trigger("FindAction");
        QCOMPARE(answer.shown(), 1);
        QCOMPARE(f.preview.currentPage(), 2);

        // The queued OK answers the not-found message that Find Next raises, because no later
        // match exists.
        MessageQueue messages;
        messages.answer(OkButton);
        f.trigger("FindNextAction");
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The text \"row 80\" was not found.")});
    }

    void saveAsCsvAsksForTheDelimiter() {
        Fixture f;
        QTemporaryDir dir;
        FileChooserQueue chooser;
        // The chosen path has no extension; the export appends ".csv", as the file read below
        // shows.
        chooser.answer(dir.filePath(QStringLiteral("timesheets")));
        ModalAnswer answer([](QDialog& d) {
            d.findChild<QComboBox*>(QStringLiteral("DelimiterBox"))
                ->setCurrentText(QStringLiteral(","));
            return int(QDialog::Accepted);
        });
        // An export action's object name is its format title.
        f.trigger("CSV file");
        // Row 0 is expected in report-layout order: DATE_TEXT "2024-02-1", CATEGORY "Design",
        // NOTES "Row 0", an empty page-number field, then HOURS "1", with CR LF line ends.
        const QString csv = readFile(dir.filePath(QStringLiteral("timesheets.csv")));
        // The page number's column lies between the notes and the hours.
        QVERIFY(csv.contains(QLatin1String("\r\n2024-02-1,Design,Row 0,,1\r\n")));
    }

    void failedSaveIsReported() {
        Fixture f;
        QTemporaryDir dir;
        FileChooserQueue chooser;
        // Nothing creates the "missing" subfolder, so the write fails, and exactly one error
        // message naming the path is expected.
        chooser.answer(dir.filePath(QStringLiteral("missing/report.pdf")));
        MessageQueue messages;
        messages.answer(OkButton);
        f.trigger("PDF file");
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.shown().first().text.contains(QLatin1String("missing/report.pdf")));
    }

    // PDF heads the formats, and a press on Save itself writes it.
    void savesAsPdfInOneStep() {
        Fixture f;
        auto* save = f.preview.findChild<QToolButton*>(QStringLiteral("SaveButton"));
        QCOMPARE(save->menu()->actions().constFirst()->text(), QStringLiteral("PDF file..."));
        QTemporaryDir dir;
        FileChooserQueue chooser;
        chooser.answer(dir.filePath(QStringLiteral("timesheets")));
        // Clicking the tool button itself, not an item in its menu, asks once for a Save path and
        // writes the file with ".pdf" appended.
        save->click();
        QCOMPARE(chooser.asked().size(), 1);
        QCOMPARE(chooser.asked().first().choice, FileChoice::Save);
        QVERIFY(readFile(dir.filePath(QStringLiteral("timesheets.pdf")))
                    .startsWith(QLatin1String("%PDF")));
    }

    void savedPagesOpenAgain() {
        Fixture f;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("saved.qrp"));
        FileChooserQueue chooser;
        chooser.answer(file);
        f.trigger("Quorvane report pages");
        QCOMPARE(chooser.asked().last().choice, FileChoice::Save);
        // A second, empty preview opens the saved file. The path is queued again because each
        // queued answer is consumed once.
        ReportPreview other;
        chooser.answer(file);
        other.findChild<QAction*>(QStringLiteral("OpenAction"))->trigger();
        QCOMPARE(chooser.asked().last().choice, FileChoice::Open);
        QCOMPARE(other.pages().pages.size(), 3);
        // The last page must come back with as many items as the built report has.
        QCOMPARE(other.pages().pages.last().items.size(),
                 f.report.pages().pages.last().items.size());
        // Opened pages have no data behind them to build again.
        QVERIFY(!other.findChild<QAction*>(QStringLiteral("PageSetupAction"))->isEnabled());
    }

    // A new page set-up builds the report again, with its totals started afresh.
    void pageSetupBuildsAgain() {
        Fixture f;
        const QList<PageItem> before = f.report.pages().pages.last().items;
        ModalAnswer answer([](QDialog& d) {
            d.findChild<QRadioButton*>(QStringLiteral("LandscapeButton"))->setChecked(true);
            // Paper index 1 is expected to be Letter, as the comparison below shows.
            d.findChild<QComboBox*>(QStringLiteral("PaperBox"))->setCurrentIndex(1);
            return int(QDialog::Accepted);
        });
        f.trigger("PageSetupAction");
        const BuiltReport& pages = f.preview.pages();
        QCOMPARE(pages.page.orientation, QPageLayout::Landscape);
        QCOMPARE(pages.page.paper, PageSetup::Paper::Letter);
        // Landscape pages hold fewer rows, so the same data needs more than three pages.
        QVERIFY(pages.pages.size() > 3);
        // Two builds: one in the Fixture and one after the set-up.
        QCOMPARE(f.variables.builds, 2);
        // The fourth item from the end of the last page must read the same before and after. It
        // matches only if the totals restart rather than add onto the first build's sums.
        QCOMPARE(before.at(before.size() - 4).text,
                 pages.pages.last().items.at(pages.pages.last().items.size() - 4).text);
    }

    void printsThePagesChosen() {
        Fixture f;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        ModalAnswer answer([&](QDialog& d) {
            QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPrintRange(QPrinter::PageRange);
            // Pages 2 to 3 are one-based, so two pages are printed. The trailing newline in "/Type
            // /Page\n" keeps "/Type /Pages" entries from being counted.
            printer->setFromTo(2, 3);
            return int(QDialog::Accepted);
        });
        f.trigger("PrintAction");
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("/Type /Page\n"), 2);
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
