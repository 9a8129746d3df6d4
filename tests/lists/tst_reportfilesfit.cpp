/*
 * Checks that every report printed from the list pages and from the custom timesheet report fits
 * its columns, for four locales and two paper sizes. Each test row starts a fresh fixture filled
 * with the widest values by addRows. It then sets the locale, rebuilds the format texts and
 * reinstalls the report files for the paper. For each printout, a queued dialog handler takes the
 * built pages from the preview, measures every text with cutTexts and rejects the preview. The
 * faults of all printouts are gathered and verified once, so one failing report does not hide the
 * others.
 */
#include "support/ListPageDriver.h"
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "data/TdmData.h"
#include "lists/TListClientsFrame.h"
#include "lists/TListExpensesFrame.h"
#include "lists/TListInvoicesFrame.h"
#include "lists/TListProjectsFrame.h"
#include "lists/TListTimesheetsFrame.h"
#include "lists/TListTodoFrame.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/ProgramFolder.h"
#include "reports/CustomTimesheetReport.h"
#include "reports/ReportPreview.h"
#include "support/ListPageFixture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"

#include <QAction>
#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The fixture's clock, handed to ListPageFixture in init; the rows' dates lie in the three months
// up to this day.
const QDateTime Now(QDate(2026, 12, 31), QTime(9, 0));
// People's names as long as they are kept, one a login without a blank to wrap at.
const QString Person = QStringLiteral("Maximilian Whitworth");
const QString Login = QStringLiteral("maximilian.whitworth");

// A report as one case prints it: its name and how to get it built.
struct Printout {
    QString name;
    // Must open the preview as a modal dialog, because everyColumnFits queues its handler before
    // calling this.
    std::function<void()> print;
};

// Opens the list page of type Page, finds its QAction by object name and triggers it; the lambda
// captures the literal pointers, which live for the whole program.
template <class Page> Printout pagePrint(const char* report, const char* action) {
    return {QLatin1String(report), [action] {
                // The page is held until the lambda returns, so it still exists while the
                // triggered action runs.
                auto page = OpenListPage<Page>();
                page->template findChild<QAction*>(QLatin1String(action))->trigger();
            }};
}

// Prepares timesheet data with empty strings and zeros for every argument but the grouping, then
// shows the custom report under the given report name.
Printout customPrint(const char* report, const char* grouping) {
    return {QLatin1String(report), [report, grouping] {
                dmData->PrepareTimesheetReport(QString(), QString(), 0, 0, QLatin1String(grouping),
                                               false);
                ShowCustomTimesheetReport(QLatin1String(report), QStringLiteral("All entries"),
                                          nullptr);
            }};
}

// Built once, on the first call. Both listtimesheets and listtimesheetscat appear twice, once from
// the page's action and once from the custom report, and the order here is the order the faults
// are listed in.
const QList<Printout>& printouts() {
    static const QList<Printout> all = {
        pagePrint<TListTimesheetsFrame>("listtimesheets", "PrintListAction"),
        pagePrint<TListTimesheetsFrame>("listtimesheetscat", "PrintCategoriesAction"),
        customPrint("listtimesheets", "DEFAULT"),
        customPrint("listtimesheetscat", "BYCATEGORY"),
        customPrint("listtimesheetsdate", "BYDATE"),
        customPrint("listtimesheetstag", "BYTAG"),
        pagePrint<TListExpensesFrame>("listexpenses", "PrintListAction"),
        pagePrint<TListExpensesFrame>("listexpensesbycategory", "PrintListByCategoryAction"),
        pagePrint<TListExpensesFrame>("listexpensesbypaytype", "PrintListByPaymentTypeAction"),
        pagePrint<TListExpensesFrame>("listexpensesbytype", "PrintListByExpenseTypeAction"),
        pagePrint<TListExpensesFrame>("listexpensesbyclient", "PrintListByClient"),
        pagePrint<TListTodoFrame>("listtasks", "PrintListAction"),
        pagePrint<TListTodoFrame>("listtasksbycategory", "PrintListActionByCategory"),
        pagePrint<TListTodoFrame>("listtasksbypriority", "PrintListActionByPriority"),
        pagePrint<TListTodoFrame>("listtasksbystatus", "PrintListActionByStatus"),
        pagePrint<TListProjectsFrame>("listprojects", "PrintAction"),
        pagePrint<TListClientsFrame>("listclients", "PrintAction"),
        pagePrint<TListInvoicesFrame>("listinvoices", "PrintAction"),
    };
    return all;
}

// The widest values the locales write: afternoon times, the last days of
// long months, four-digit years, lengths past a day and totals in the tens of
// millions; with a long client name, long phone numbers and long names of
// the people who wrote the rows.
void addRows() {
    TestSql::exec(QStringLiteral(
        "INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CONTACT, CL_EMAIL, CL_DEFAULTRATE, "
        "CL_ADDRESSLINE1, CL_SUBURB, CL_STATE, CL_POSTCODE, CL_PHONE, CL_MOBILE) VALUES "
        "('{C}', 'Northwind Traders International Holdings Incorporated', 'Margaret Whitfield', "
        "'accounts@harbourdesign.example', 95000, '12 Harbour St', 'Springfield', 'NSW', '2000', "
        "'+49 2161 1234567', '+1 (949) 555-0123')"));
    TestSql::exec(QStringLiteral(
        "INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_CODE, PR_RATE, PR_STARTDATE, "
        "PR_ENDDATE, PR_STATUS, PR_PCTCOMPLETE) VALUES ('{P}', '{C}', 'Website', "
        "'WEB-2026', 95000, '2026-09-30', '2026-12-31', 'NOT YET STARTED', 45.5)"));
    TestSql::exec(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE) VALUES "
                                 "('{CA}', 'Coding', 'Y')"));
    // Durations and pauses are stored as timestamps counted from this day: 26:30 becomes
    // 1899-12-30 plus 95400 seconds, that is 1899-12-31 02:30.
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const auto timesheet = [&epoch](const char* key, const QDateTime& start, int minutes,
                                    const QString& user) {
        // For T1, 10:10 plus 26:30 ends on 2026-10-01 at 12:40, so the end date differs from the
        // start date.
        const QDateTime end = start.addSecs(minutes * 60);
        TestSql::exec(
            QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR, TS_CL, TS_CA, TS_STARTDATE, "
                           "TS_STARTTIME, TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, "
                           "TS_RATE, TS_BILLABLE, TS_AMOUNT, TS_NOTES, TS_USER) VALUES "
                           "(?, '{P}', '{C}', '{CA}', ?, ?, ?, ?, ?, ?, 95000, 1, ?, ?, ?)"),
            {QLatin1String(key), start, start.time(), end, end.time(), epoch.addSecs(minutes * 60),
             epoch.addSecs(25 * 60), 95000.0 * minutes / 60, QStringLiteral("Layout of the pages"),
             user});
    };
    // Longer than a day and written by the two-word name, which cutTexts measures whole.
    timesheet("{T1}", QDateTime(QDate(2026, 9, 30), QTime(10, 10)), 26 * 60 + 30, Person);
    // Starts at 12:45 on 2026-12-30; everyColumnFits looks for this time and this day in the
    // timesheet reports.
    timesheet("{T2}", QDateTime(QDate(2026, 12, 30), QTime(12, 45)), 60, Login);
    const auto expense = [](const char* key, const QDate& date, double amount,
                            const QString& user) {
        TestSql::exec(
            QStringLiteral(
                "INSERT INTO EXPENSES (EX_PK, EX_ITEM, EX_DATE, EX_AMOUNT, EX_TAXPAID, "
                "EX_CATEGORY, EX_TYPE, EX_PAYTYPE, EX_PAYNUMBER, EX_PAYTO, "
                "EX_RECEIPTNUMBER, EX_CL, EX_PR, EX_BILLABLE, EX_USER) VALUES (?, 'Hosting', "
                "?, ?, ?, 'Software', 'Service', 'Visa', '4111 1111 1111 1111', "
                "'Harbour Hosting', 'R-000123', '{C}', '{P}', 'Y', ?)"),
            {QLatin1String(key), date, amount, amount / 10, user});
    };
    expense("{E1}", QDate(2026, 9, 30), 1234567.89, Person);
    // Eight digits before the point, with tax 1234567.89, gives the widest amounts of the expense
    // lists.
    expense("{E2}", QDate(2026, 12, 30), 12345678.9, Login);
    TestSql::exec(QStringLiteral(
        "INSERT INTO INVOICE (IN_PK, IN_NUMBER, IN_CLIENTNAME, IN_ISSUEDATE, IN_DUEDATE, "
        "IN_STATUS, IN_NET, IN_TAX, IN_GROSS) VALUES ('{I}', '2026-12-0001', "
        "'Northwind Traders International Holdings Incorporated', '2026-12-30', '2026-12-31', "
        "'Cancelled', 12345678.9, 2345678.99, 14691357.89)"));
    // Written by the login, so the task lists must print it; printsPeople includes listtasks.
    TestSql::exec(
        QStringLiteral(
            "INSERT INTO TODOLIST (TO_PK, TO_TASKNAME, TO_DUEDATE, TO_DUETIME, TO_PRIORITY, "
            "TO_CATEGORY, TO_STATUS, TO_COMPLETED, TO_USER) VALUES ('{D}', 'Send the invoice', "
            "'2026-09-30', '22:45:00', '5 - CRITICAL', 'Clients', 'NOT YET STARTED', 'N', ?)"),
        {Login});
}

// Each text that does not fit its box: a line (a word, where the box wraps;
// a person's name whole) wider than the room inside it.
QStringList cutTexts(const BuiltReport& report) {
    QStringList cut;
    for (const BuiltPage& page : report.pages) {
        for (const PageItem& item : page.items) {
            if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
                continue;
            const QFontMetricsF metrics(item.style.font());
            // The room left once the padding is taken off both sides of the box.
            const double room = item.rect.width() - 2 * TextStyle::PaddingX;
            for (const QString& line : item.text.split(QLatin1Char('\n'))) {
                // In a wrapping box only each word must fit, since the box breaks at blanks. The
                // person's name is kept as one part even there, so both its words must fit on one
                // line; the login has no blank and is measured whole either way.
                const QStringList parts = item.style.wordWrap && line != Person
                                              ? line.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                              : QStringList{line};
                for (const QString& part : parts) {
                    // Widths are written with no decimals, as in "'x' needs 143 of 120".
                    if (metrics.horizontalAdvance(part) > room)
                        cut << QStringLiteral("'%1' needs %2 of %3")
                                   .arg(part)
                                   .arg(metrics.horizontalAdvance(part), 0, 'f', 0)
                                   .arg(room, 0, 'f', 0);
                }
            }
        }
    }
    return cut;
}

// The listings of what several people write name whose each row is.
bool printsPeople(const QString& report) {
    // True for listtimesheets, listtimesheetscat and listtimesheetstag and for every expense and
    // task list. It is false for listtimesheetsdate, which ends in "date", and for the project,
    // client and invoice lists.
    return !report.endsWith(QLatin1String("date")) &&
           (report.startsWith(QLatin1String("listtimesheets")) ||
            report.startsWith(QLatin1String("listexpenses")) ||
            report.startsWith(QLatin1String("listtasks")));
}

bool installReports(const QString& paper) {
    // Emptied for each test row, so every report is installed again for this row's paper.
    QDir(ProgramFolder() + QStringLiteral("reports")).removeRecursively();
    for (const Printout& printout : printouts()) {
        // A name is skipped when its _a4.frf file already exists in the emptied folder; the first
        // failed install fails the whole test row.
        if (!QFile::exists(ProgramFolder() + QStringLiteral("reports/") + printout.name +
                           QStringLiteral("_a4.frf")) &&
            !InstallReportFiles(printout.name, paper))
            return false;
    }
    return true;
}

} // namespace

// Every report file under every locale's longest texts, on Letter and A4:
// each text fits its column, and the times and dates of the rows print whole.
class TestReportFilesFit : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;

private slots:
    // Each data row gets its own fixture and a fresh copy of the rows; cleanup drops the fixture
    // again.
    void init() {
        m_fixture = std::make_unique<ListPageFixture>(Now);
        addRows();
    }

    void cleanup() { m_fixture.reset(); }

    void everyColumnFits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("paper");
        // Four locales times two papers make eight rows, named like "de_DE a4".
        for (const char* locale : {"C", "en_US", "de_DE", "fr_FR"}) {
            for (const char* paper : {"ltr", "a4"})
                QTest::addRow("%s %s", locale, paper) << locale << paper;
        }
    }

    void everyColumnFits() {
        QFETCH(QString, locale);
        QFETCH(QString, paper);
        // Set first, because the afternoon time and the short dates below are formatted through
        // the default QLocale().
        QLocale::setDefault(QLocale(locale));
        BuildFormatTexts();
        QVERIFY(installReports(paper));
        const QString afternoon = QLocale().toString(QTime(12, 45), QLocale::ShortFormat);
        const QString day = FormatDay(DateTime::fromDate(QDate(2026, 12, 30)));
        // The days the rows hold and the day printed, as a short date with a
        // two-digit year writes them (none where the locale's has four).
        QStringList shortDays = {QStringLiteral("\\A\\z")};
        // The starting alternative can only match an empty text. It keeps the joined pattern from
        // holding an empty alternative, which would match any text.
        if (!LocaleFormats::shortDateFormat().contains(QLatin1String("yyyy"))) {
            // The two days of the rows and the day of the clock.
            for (const QDate& d : {QDate(2026, 9, 30), QDate(2026, 12, 30), QDate(2026, 12, 31)})
                shortDays << QRegularExpression::escape(
                    QLocale().toString(d, LocaleFormats::shortDateFormat()));
        }
        // The short date must stand alone between non-digits or the ends of the text. If it wrote
        // 30/12/26, the text "30/12/26" would be flagged, but "130/12/26" would not.
        const QRegularExpression twoDigitYear(
            QStringLiteral("(^|\\D)(%1)(\\D|$)").arg(shortDays.join(QLatin1Char('|'))));
        QStringList faults;
        for (const Printout& printout : printouts()) {
            QStringList cut, texts;
            // Scoped to one printout; the handler is queued before print() opens the preview.
            ModalQueue modals;
            modals.add([&](QDialog& d) {
                // Assumes the first modal dialog is the report preview.
                const BuiltReport& built = static_cast<ReportPreview&>(d).pages();
                cut = cutTexts(built);
                texts = ReportTexts(built);
                // Rejecting closes the preview so that print() can return; the texts were already
                // copied out.
                d.reject();
            });
            printout.print();
            // The by-date report names the day above its rows.
            if (printout.name.startsWith(QLatin1String("listtimesheets")) &&
                (!texts.contains(afternoon) ||
                 (!printout.name.endsWith(QLatin1String("date")) && !texts.contains(day))))
                cut << QStringLiteral("no '%1' or '%2'").arg(afternoon, day);
            // Nothing at all means the preview never came or printed no text.
            if (texts.isEmpty())
                cut << QStringLiteral("nothing printed");
            if (printsPeople(printout.name) && !texts.contains(Login))
                cut << QStringLiteral("no '%1'").arg(Login);
            for (const QString& text : texts) {
                if (twoDigitYear.match(text).hasMatch())
                    cut << QStringLiteral("a two-digit year in '%1'").arg(text);
            }
            if (!cut.isEmpty())
                faults << printout.name + QStringLiteral(": ") + cut.join(QStringLiteral("; "));
        }
        // One check after all printouts, listing each failing report on its own line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestReportFilesFit)
#include "tst_reportfilesfit.moc"
