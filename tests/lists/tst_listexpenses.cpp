/*
 * Drives the expenses list page over a test database of two clients, two projects and four
 * expenses, and over the list files the page reads from the current folder. Tests check the grid's
 * statement and columns, and the search lists filled from those files. They check amounts and
 * totals in two locales, the search and tag search with their reset, and the expense dialog opened
 * by New and Edit. They also cover rows with no client or project and the printed listings
 * captured from their previews. Helpers read grid columns and the total label, set combo boxes by
 * text, insert expenses keyed by their item, and check that expected texts occur in order.
 */
#include "support/ListPageDriver.h"
#include "support/ModalQueue.h"

#include "base/SharedHelpers.h"
#include "base/StringTable.h"
#include "data/TagStore.h"
#include "dataset/TClientDataset.h"
#include "lists/TListExpensesFrame.h"
#include "support/CurrentFolder.h"
#include "support/DialogDriver.h"
#include "support/ExactDecimal.h"
#include "support/ListPageFixture.h"
#include "support/MessageQueue.h"
#include "support/PickerDriver.h"
#include "support/PreviewCapture.h"
#include "support/ReportTexts.h"
#include "support/TestSql.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Grid column indices: 1 holds the item and 2 the amount paid, matching the titles checked in
// statementColumnsAndSearchLists.
const int ItemColumn = 1;
const int AmountColumn = 2;

QTableView* grid(QWidget& page) {
    return child<QTableView>(page, "DBAdvStringGrid1");
}

// The texts of one grid column, top to bottom.
QStringList shown(QWidget& page, int column = ItemColumn) {
    // With no column given, the item column is read.
    return ListColumnTexts(page, column);
}

QString total(QWidget& page) {
    // The label's whole text, "Total Expenses: " included.
    return child<QLabel>(page, "TotalExpenseLabel")->text();
}

QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void choose(QWidget& page, const char* box, const QString& text) {
    auto* list = child<QComboBox>(page, box);
    // findText gives -1 for a text the box lacks, and index -1 leaves nothing chosen. An empty
    // text therefore clears a box with no blank item, while the check below catches a non-empty
    // text the box does not offer.
    list->setCurrentIndex(list->findText(text));
    QVERIFY(text.isEmpty() || list->currentIndex() >= 0);
}

void addExpense(const QString& item, const QDate& date, const QVariant& amount,
                const QString& category, const QString& type, const QString& payType,
                const QString& client, const QString& project) {
    // The key is the item in braces, so later steps can find {Taxi}, {Stamps} or {Tip} again; item
    // names must differ within a test. Every expense is stored as not billable.
    TestSql::exec(QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_ITEM, EX_DATE, EX_AMOUNT, "
                                 "EX_CATEGORY, EX_TYPE, EX_PAYTYPE, EX_CL, EX_PR, EX_BILLABLE) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                  {QLatin1Char('{') + item + QLatin1Char('}'), item, date, amount, category, type,
                   payType, client, project});
}

// The texts that are missing from `texts` in this order, or left out of it.
QStringList missingInOrder(const QStringList& texts, const QStringList& expected) {
    // Each expected text is searched from just past the previous match. For texts {a, x, b} and
    // expected {a, b, c}, a is found at 0 and b at 2, but c is missing, so {c} comes back. An
    // empty result means every text appears in order, with others allowed between them.
    qsizetype from = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        from = texts.indexOf(expected[i], from);
        if (from < 0)
            return expected.mid(i);
        ++from;
    }
    return {};
}

} // namespace

class TestListExpenses : public QObject {
    Q_OBJECT

    std::unique_ptr<ListPageFixture> m_fixture;
    std::unique_ptr<CurrentFolder> m_folder;

private slots:
    // Two clients with a project each; four expenses billed to them. The list
    // files lie in the current folder, unsorted and with a blank line.
    void init() {
        m_fixture = std::make_unique<ListPageFixture>();
        m_folder = std::make_unique<CurrentFolder>();
        // The blank line here must not become an item; statementColumnsAndSearchLists expects
        // exactly four types.
        WriteFile(QStringLiteral("exptype.txt"), "Service\nFare\n\nGoods\nMeal\n");
        WriteFile(QStringLiteral("expensecat.txt"), "Travel\nSoftware\nOffice\n");
        WriteFile(QStringLiteral("expaytype.txt"), "Visa\nCash\n");
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES "
                                     "('{ACME}', 'Acme')"));
        TestSql::exec(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME) VALUES "
                                     "('{BOLT}', 'Bolt')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES "
                                     "('{WEB}', '{ACME}', 'Website')"));
        TestSql::exec(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME) VALUES "
                                     "('{APP}', '{BOLT}', 'App')"));
        const QString acme = QStringLiteral("{ACME}"), web = QStringLiteral("{WEB}");
        const QString bolt = QStringLiteral("{BOLT}"), app = QStringLiteral("{APP}");
        // The four amounts add up to 20.50 + 45.25 + 1500 + 30 = 1595.75, the total most tests
        // expect. By date the rows run Taxi, Books, Hosting, Lunch.
        addExpense(QStringLiteral("Taxi"), QDate(2026, 11, 20), 20.5, QStringLiteral("Travel"),
                   QStringLiteral("Fare"), QStringLiteral("Cash"), bolt, app);
        addExpense(QStringLiteral("Books"), QDate(2026, 11, 28), 45.25, QStringLiteral("Office"),
                   QStringLiteral("Goods"), QStringLiteral("Visa"), acme, web);
        addExpense(QStringLiteral("Hosting"), QDate(2026, 12, 1), 1500, QStringLiteral("Software"),
                   QStringLiteral("Service"), QStringLiteral("Visa"), acme, web);
        addExpense(QStringLiteral("Lunch"), QDate(2026, 12, 4), 30, QStringLiteral("Travel"),
                   QStringLiteral("Meal"), QStringLiteral("Cash"), bolt, app);
    }

    void cleanup() {
        m_folder.reset();
        m_fixture.reset();
    }

    void statementColumnsAndSearchLists() {
        auto page = OpenListPage<TListExpensesFrame>();
        // The statement is compared as one text, its \r\n line breaks included; rows come in
        // expense-date order.
        QCOMPARE(child<TClientDataset>(*page, "ListDataset")->commandText(),
                 QStringLiteral(
                     "SELECT * FROM EXPENSES\r\nLEFT JOIN CLIENT ON CL_PK = EX_CL\r\n"
                     "LEFT JOIN PROJECT ON PR_PK = EX_PR\r\n"
                     "LEFT JOIN INVOICE ON IN_PK = EX_INVOICE\r\n"
                     "LEFT JOIN EXPENSETAGNAMES ON EN_EX = EX_PK\r\nORDER BY EX_DATE ASC\r\n"));
        QCOMPARE(shown(*page), (QStringList{"Taxi", "Books", "Hosting", "Lunch"}));
        QCOMPARE(shown(*page, 0),
                 (QStringList{"11/20/2026", "11/28/2026", "12/1/2026", "12/4/2026"})); // not M/d/yy
        // Column 12 is Project Name, from the joined PROJECT row.
        QCOMPARE(shown(*page, 12), (QStringList{"App", "Website", "Website", "App"}));
        QCOMPARE(total(*page), QStringLiteral("Total Expenses: 1595.75"));
        QStringList titles;
        // Each model column's horizontal header text, left to right.
        for (int i = 0; i < grid(*page)->model()->columnCount(); ++i)
            titles << grid(*page)->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Expense Date", "Item", "Amount Paid", "Tax Paid",
                                      "Receipt No.", "Category", "Expense Type", "Payment Type",
                                      "Card No.", "Paid To", "Billable", "Client Name",
                                      "Project Name", "Billed", "User", "Tags"}));
        // The lists offer their files' values sorted, and none is chosen.
        QCOMPARE(items(child<QComboBox>(*page, "cbExpenseType")),
                 (QStringList{"Fare", "Goods", "Meal", "Service"}));
        QCOMPARE(items(child<QComboBox>(*page, "cbCategory")),
                 (QStringList{"Office", "Software", "Travel"}));
        QCOMPARE(items(child<QComboBox>(*page, "cbPaymentType")), (QStringList{"Cash", "Visa"}));
        QCOMPARE(child<QComboBox>(*page, "cbCategory")->currentIndex(), -1);
    }

    // A value added to a list file while the page is open is offered when the
    // page shows again; the value chosen stays chosen.
    void searchListsFollowTheirFiles() {
        auto page = OpenListPage<TListExpensesFrame>();
        choose(*page, "cbCategory", QStringLiteral("Software"));
        WriteFile(QStringLiteral("expensecat.txt"), "Travel\nSoftware\nOffice\nHardware\n");
        page->show();
        auto* category = child<QComboBox>(*page, "cbCategory");
        // Hardware, read from the changed file, sorts first, and Software, chosen before, is still
        // the current text.
        QCOMPARE(items(category), (QStringList{"Hardware", "Office", "Software", "Travel"}));
        QCOMPARE(category->currentText(), QStringLiteral("Software"));
    }

    // Amounts with two decimals in the locale's separator and no grouping;
    // a list with no rows totals zero.
    void amountsAndTotals_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        // An invalid QVariant adds no expense at all, so the page has no rows and totals zero.
        QTest::newRow("no expenses")
            << "en_US" << QVariant() << QStringList{} << "Total Expenses: 0.00";
        QTest::newRow("no expenses, decimal comma")
            << "de_DE" << QVariant() << QStringList{} << "Total Expenses: 0,00";
        QTest::newRow("fifteen hundred")
            << "en_US" << QVariant(1500.0) << QStringList{"1500.00"} << "Total Expenses: 1500.00";
        QTest::newRow("fifteen hundred, decimal comma")
            << "de_DE" << QVariant(1500.0) << QStringList{"1500,00"} << "Total Expenses: 1500,00";
        // 1234567.5 shows as 1234567.50, with no group separators and not in exponent form.
        QTest::newRow("over a million stays fixed")
            << "en_US" << QVariant(1234567.5) << QStringList{"1234567.50"}
            << "Total Expenses: 1234567.50";
        // A QVariant of type Double with no value is valid yet null. The stored row has no amount:
        // it shows blank and adds nothing to the total.
        QTest::newRow("no amount") << "en_US" << QVariant(QMetaType(QMetaType::Double))
                                   << QStringList{""} << "Total Expenses: 0.00";
    }

    void amountsAndTotals() {
        QFETCH(QString, locale);
        QFETCH(QVariant, amount);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QLocale::setDefault(QLocale(locale));
        BuildFormatTexts();
        // The init expenses are removed, so only this row's amount is listed and totalled.
        TestSql::exec(QStringLiteral("DELETE FROM EXPENSES"));
        if (amount.isValid())
            addExpense(QStringLiteral("Hosting"), QDate(2026, 12, 1), amount, QString(), QString(),
                       QString(), QStringLiteral("{ACME}"), QStringLiteral("{WEB}"));
        auto page = OpenListPage<TListExpensesFrame>();
        // The amount column uses two decimals in the locale's separator, e.g. 1500,00 under de_DE.
        QCOMPARE(shown(*page, AmountColumn), amounts);
        QCOMPARE(::total(*page), total);
    }

    // The total under the list is the sum of the amounts the rows show, each
    // to the cent, not the rounded sum of their fractions: amounts of more
    // than two decimals, several stored a hair below their half cent.
    void theTotalAddsTheAmountsShown() {
        // Each amount is stored as a double, but the expected cents come from the decimal text
        // through ExactDecimal. A value such as 1.005, whose double lies just under its half cent,
        // must still show the cent its text gives.
        const QStringList amounts{"1.005", "2.315", "0.125",  "131.185", "0.57",
                                  "1.13",  "10.04", "2.3149", "0.0049"};
        TestSql::exec(QStringLiteral("DELETE FROM EXPENSES"));
        qint64 cents = 0;
        QStringList expected;
        for (const QString& amount : amounts) {
            // Names Item 0 to Item 8 keep the keys apart.
            addExpense(QStringLiteral("Item %1").arg(expected.size()), QDate(2026, 12, 1),
                       amount.toDouble(), QString(), QString(), QString(), QStringLiteral("{ACME}"),
                       QStringLiteral("{WEB}"));
            const qint64 rowCents = ExactDecimal::Cents(ExactDecimal::TenThousandths(amount));
            expected << ExactDecimal::Text(rowCents);
            cents += rowCents;
        }
        auto page = OpenListPage<TListExpensesFrame>();
        // All rows share one date, so their order in the grid is not fixed; both lists are sorted
        // before comparing.
        QStringList rows = shown(*page, AmountColumn);
        rows.sort();
        expected.sort();
        QCOMPARE(rows, expected);
        // The total must be the sum of the per-row cents, not the amounts' sum rounded once.
        QCOMPARE(::total(*page), QStringLiteral("Total Expenses: ") + ExactDecimal::Text(cents));
    }

    // Find keeps the expenses dated on or after the date, of the chosen type,
    // category and payment type, and totals only them; Reset shows and totals
    // every row again and clears every criterion.
    void search_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("total");
        // Empty texts leave a list unchosen, and an invalid date leaves the date blank. Hosting
        // 1500 + Lunch 30 gives 1530.00.
        QTest::newRow("on or after a date")
            << QDate(2026, 12, 1) << ""
            << ""
            << "" << QStringList{"Hosting", "Lunch"} << "Total Expenses: 1530.00";
        QTest::newRow("after the last expense") << QDate(2026, 12, 5) << ""
                                                << ""
                                                << "" << QStringList{} << "Total Expenses: 0.00";
        // Only Taxi is a Fare: 20.50.
        QTest::newRow("expense type") << QDate() << "Fare"
                                      << ""
                                      << "" << QStringList{"Taxi"} << "Total Expenses: 20.50";
        // Travel holds Taxi and Lunch: 20.50 + 30 = 50.50.
        QTest::newRow("category") << QDate() << ""
                                  << "Travel"
                                  << "" << QStringList{"Taxi", "Lunch"} << "Total Expenses: 50.50";
        // Visa from 11/28 on keeps Books and Hosting, 45.25 + 1500 = 1545.25; Taxi and Lunch are
        // Cash.
        QTest::newRow("payment type and date")
            << QDate(2026, 11, 28) << ""
            << ""
            << "Visa" << QStringList{"Books", "Hosting"} << "Total Expenses: 1545.25";
    }

    void search() {
        QFETCH(QDate, date);
        QFETCH(QString, type);
        QFETCH(QString, category);
        QFETCH(QString, payType);
        QFETCH(QStringList, found);
        QFETCH(QString, total);
        auto page = OpenListPage<TListExpensesFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        // With no date given, the date edit is left as the search opened it.
        if (date.isValid())
            child<TDateEdit>(*page, "ExpenseDate")->setDate(date);
        choose(*page, "cbExpenseType", type);
        choose(*page, "cbCategory", category);
        choose(*page, "cbPaymentType", payType);
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), found);
        QCOMPARE(::total(*page), total);

        child<QAction>(*page, "ResetAction")->trigger();
        QCOMPARE(shown(*page), (QStringList{"Taxi", "Books", "Hosting", "Lunch"}));
        QCOMPARE(::total(*page), QStringLiteral("Total Expenses: 1595.75"));
        QVERIFY(child<TDateEdit>(*page, "ExpenseDate")->isBlank());
        for (const char* box : {"cbExpenseType", "cbCategory", "cbPaymentType"})
            QCOMPARE(child<QComboBox>(*page, box)->currentIndex(), -1);
    }

    // The tag search finds the expenses holding every tag typed, "%" in a
    // tag's name being that character.
    void tagSearch() {
        // Taxi holds 50% and trip, and Lunch holds 500 and trip, so Lunch would match as well if
        // the percent sign acted as a wildcard.
        TagStore::Set(TaggedRows::Expenses, QStringLiteral("{Taxi}"),
                      {QStringLiteral("50%"), QStringLiteral("trip")});
        TagStore::Set(TaggedRows::Expenses, QStringLiteral("{Lunch}"),
                      {QStringLiteral("500"), QStringLiteral("trip")});
        auto page = OpenListPage<TListExpensesFrame>();
        child<QAction>(*page, "actSearch")->trigger();
        // Two tags separated by a comma; "Trip" finds the stored "trip", so tag matching ignores
        // case.
        QTest::keyClicks(child<QLineEdit>(*page, "TagSearch"), QStringLiteral("Trip, 50%"));
        child<QAction>(*page, "FindAction")->trigger();
        QCOMPARE(shown(*page), QStringList{"Taxi"});
    }

    void findWithNothingSetWarns() {
        auto page = OpenListPage<TListExpensesFrame>();
        MessageQueue messages;
        messages.answer(OkButton);
        child<QAction>(*page, "FindAction")->trigger();
        // Find with no criterion only warns: one message, and all four rows stay listed.
        QCOMPARE(messages.texts(), QStringList{LoadStr(17)});
        QCOMPARE(shown(*page).size(), 4);
    }

    // New and Edit open the expense dialog; a new expense billed to a project
    // is listed (no date: first), current, and counted in the total.
    void newAndEditOpenTheExpenseDialog() {
        auto page = OpenListPage<TListExpensesFrame>();
        ModalQueue modals;
        // The handler fills in an item and an amount of 12, picks Bolt/App through the client
        // button, then saves.
        modals.add([&modals](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("ExpenseDetailForm"));
            type(d, "DBAdvEdit1", QStringLiteral("Parking"));
            auto* cost = child<QLineEdit>(d, "BTKDBPosFloatEdit1");
            cost->setFocus();
            cost->selectAll();
            QTest::keyClicks(cost, QStringLiteral("12"));
            // The pick is queued before the click, because the button opens the picker as a modal
            // dialog of its own.
            pickNext(modals, QStringLiteral("Bolt/App"));
            QTest::mouseClick(child<QAbstractButton>(d, "ClientNameButton"), Qt::LeftButton);
            press(d, "BitBtn1");
        });
        child<QAction>(*page, "NewAction")->trigger();
        // With no date the new expense sorts first, ahead of Taxi, and the total rises by 12 to
        // 1607.75.
        QCOMPARE(shown(*page), (QStringList{"Parking", "Taxi", "Books", "Hosting", "Lunch"}));
        QCOMPARE(grid(*page)->currentIndex().row(), 0);
        QCOMPARE(total(*page), QStringLiteral("Total Expenses: 1607.75"));

        // Row 3 is Hosting, after Parking, Taxi and Books.
        grid(*page)->selectRow(3);
        modals.add([](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "DBAdvEdit1")->text(), QStringLiteral("Hosting"));
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            d.reject();
        });
        child<QAction>(*page, "EditAction")->trigger();
    }

    // An expense billed to a client alone, to nobody, or to a project since
    // deleted is listed with blank names, found by the search, printed in the
    // group of no client, and reached by Edit and Delete.
    void expensesWithoutAProjectAreReached() {
        // Stamps has a client but no project, Tip has neither, and Orphan points at project
        // {GONE}, which has no row.
        addExpense(QStringLiteral("Stamps"), QDate(2026, 12, 2), 3, QStringLiteral("Office"),
                   QStringLiteral("Goods"), QStringLiteral("Cash"), QStringLiteral("{ACME}"),
                   QString());
        addExpense(QStringLiteral("Tip"), QDate(2026, 12, 3), 2, QStringLiteral("Travel"),
                   QStringLiteral("Meal"), QStringLiteral("Cash"), QString(), QString());
        addExpense(QStringLiteral("Orphan"), QDate(2026, 12, 6), 500, QStringLiteral("Office"),
                   QStringLiteral("Goods"), QStringLiteral("Cash"), QStringLiteral("{BOLT}"),
                   QStringLiteral("{GONE}"));
        QVERIFY(InstallReportFiles(QStringLiteral("listexpensesbyclient")));
        auto page = OpenListPage<TListExpensesFrame>();
        // By date, Stamps (12/2) and Tip (12/3) fall between Hosting and Lunch, and Orphan (12/6)
        // comes last.
        QCOMPARE(shown(*page),
                 (QStringList{"Taxi", "Books", "Hosting", "Stamps", "Tip", "Lunch", "Orphan"}));
        // Orphan still shows its client Bolt, while its missing project leaves Project Name blank
        // through the left join.
        QCOMPARE(shown(*page, 11),
                 (QStringList{"Bolt", "Acme", "Acme", "Acme", "", "Bolt", "Bolt"}));
        QCOMPARE(shown(*page, 12), (QStringList{"App", "Website", "Website", "", "", "App", ""}));
        // 1595.75 + 3 + 2 + 500 = 2100.75.
        QCOMPARE(total(*page), QStringLiteral("Total Expenses: 2100.75"));

        child<QAction>(*page, "actSearch")->trigger();
        choose(*page, "cbCategory", QStringLiteral("Office"));
        child<QAction>(*page, "FindAction")->trigger();
        // The category search finds Stamps and Orphan along with Books, despite their missing
        // projects.
        QCOMPARE(shown(*page), (QStringList{"Books", "Stamps", "Orphan"}));
        child<QAction>(*page, "ResetAction")->trigger();

        ModalQueue modals;
        QStringList texts;
        CaptureNextPreview(modals, texts);
        child<QAction>(*page, "PrintListByClient")->trigger();
        // Tip prints first under No client. Acme totals 45.25 + 1500 + 3 = 1548.25 and Bolt 20.50
        // + 30 + 500 = 550.50. Printed amounts carry a thousands separator that the grid does not.
        QCOMPARE(missingInOrder(texts, {"No client", "Tip", "Total for No client", "2.00", "Acme",
                                        "Books", "Hosting", "Stamps", "Total for Acme", "1,548.25",
                                        "Bolt", "Taxi", "Lunch", "Orphan", "Total for Bolt",
                                        "550.50", "Grand total", "2,100.75"}),
                 QStringList());

        auto* rows = child<TClientDataset>(*page, "ListDataset");
        // locate makes the row current, so Edit opens Stamps.
        QVERIFY(rows->locate(QStringLiteral("EX_PK"), QStringLiteral("{Stamps}")));
        modals.add([](QDialog& d) {
            QCOMPARE(child<QLineEdit>(d, "DBAdvEdit1")->text(), QStringLiteral("Stamps"));
            QCOMPARE(child<QLineEdit>(d, "ClientName")->text(), QStringLiteral("Acme"));
            QCOMPARE(child<QLineEdit>(d, "ProjectName")->text(), QString());
            d.reject();
        });
        child<QAction>(*page, "EditAction")->trigger();

        QVERIFY(rows->locate(QStringLiteral("EX_PK"), QStringLiteral("{Tip}")));
        MessageQueue messages;
        // Yes confirms the delete, and OK dismisses the message that follows.
        messages.answer(YesButton);
        messages.answer(OkButton);
        child<QAction>(*page, "DeleteAction")->trigger();
        QCOMPARE(shown(*page),
                 (QStringList{"Taxi", "Books", "Hosting", "Stamps", "Lunch", "Orphan"}));
        // The row is gone from the database, not just from the grid.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT COUNT(*) FROM EXPENSES WHERE EX_PK = "
                                                "'{Tip}'")),
                 QStringList{"0"});
    }

    // Each listing in both paper sizes: its rows in its order under their
    // groups, a total for every group and one for all the rows shown.
    void listings_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("expected");
        // Each listing: the action that prints it, its report file name, and texts that must
        // appear in this order.
        const QList<std::tuple<const char*, const char*, QStringList>> listings = {
            {"PrintListAction",
             "listexpenses",
             {"Expense List", "November 2026", "Taxi", "Books", "Total for November 2026", "65.75",
              "December 2026", "Hosting", "Lunch", "Total for December 2026", "1,530.00",
              "4 expenses", "Grand total", "1,595.75"}},
            {"PrintListByCategoryAction",
             "listexpensesbycategory",
             {"Expense List By Category", "Office", "Books", "Total for Office", "45.25",
              "Software", "Hosting", "Total for Software", "1,500.00", "Travel", "Taxi", "Lunch",
              "Total for Travel", "50.50", "Grand total", "1,595.75"}},
            {"PrintListByPaymentTypeAction",
             "listexpensesbypaytype",
             {"Expense List By Payment Type", "Cash", "Taxi", "Lunch", "Total for Cash", "50.50",
              "Visa", "Books", "Hosting", "Total for Visa", "1,545.25", "Grand total", "1,595.75"}},
            {"PrintListByExpenseTypeAction",
             "listexpensesbytype",
             {"Expense List By Expense Type", "Fare", "Taxi", "Total for Fare", "20.50", "Goods",
              "Books", "Total for Goods", "45.25", "Meal", "Lunch", "Total for Meal", "30.00",
              "Service", "Hosting", "Total for Service", "1,500.00", "Grand total", "1,595.75"}},
            {"PrintListByClient",
             "listexpensesbyclient",
             {"Expense List By Client", "Acme", "Books", "Hosting", "Total for Acme", "1,545.25",
              "Bolt", "Taxi", "Lunch", "Total for Bolt", "50.50", "Grand total", "1,595.75"}}};
        // Five listings on two papers make ten rows, each named by report and paper.
        for (const char* paper : {"ltr", "a4"}) {
            for (const auto& [choice, report, expected] : listings)
                QTest::addRow("%s %s", report, paper) << paper << choice << report << expected;
        }
    }

    void listings() {
        QFETCH(QString, paper);
        QFETCH(QString, choice);
        QFETCH(QString, report);
        QFETCH(QStringList, expected);
        // The file of this paper stands for both, whichever the printer takes.
        QVERIFY(InstallReportFiles(report, paper));
        auto page = OpenListPage<TListExpensesFrame>();
        QStringList texts;
        ModalQueue modals;
        CaptureNextPreview(modals, texts);
        // The action is looked up by the object name held in the row.
        child<QAction>(*page, choice.toLatin1().constData())->trigger();
        QCOMPARE(missingInOrder(texts, expected), QStringList());
    }

    // A listing orders the rows its own way; the grid goes back to its order,
    // the list's or the one its user chose. The Print button prints the last
    // choice again; before the first, it offers the choices.
    void printingKeepsTheGridsOrder() {
        QVERIFY(InstallReportFiles(QStringLiteral("listexpensesbyclient")));
        auto page = OpenListPage<TListExpensesFrame>();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The button's arrow offers the choices.
        auto* button = child<QToolButton>(*page, "ToolButton6");
        QCOMPARE(button->defaultAction(), child<QAction>(*page, "PrintAction"));
        QCOMPARE(button->defaultAction()->menu(), child<QMenu>(*page, "PopupMenu2"));
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        child<QAction>(*page, "PrintAction")->trigger();
        auto* menu = child<QMenu>(*page, "PopupMenu2");
        QVERIFY(menu->isVisible());
        QStringList choices;
        for (QAction* choice : menu->actions())
            choices << choice->text();
        // The ampersands mark each choice's access key.
        QCOMPARE(choices,
                 (QStringList{"&Expense List", "Expense List By &Category",
                              "Expense List By &Payment Type", "Expense List By Expense &Type",
                              "Expense List By C&lient"}));
        menu->close();

        ModalQueue modals;
        QStringList texts;
        CaptureNextPreview(modals, texts);
        child<QAction>(*page, "PrintListByClient")->trigger();
        // The by-client listing puts Acme's Books and Hosting before Bolt's Taxi and Lunch, while
        // the grid stays in date order.
        QCOMPARE(missingInOrder(texts, {"Books", "Hosting", "Taxi", "Lunch"}), QStringList());
        QCOMPARE(shown(*page), (QStringList{"Taxi", "Books", "Hosting", "Lunch"}));

        // Emits the header's click signal directly, as a click on the Item caption would, so the
        // grid sorts by item.
        grid(*page)->horizontalHeader()->sectionClicked(ItemColumn);
        QCOMPARE(shown(*page), (QStringList{"Books", "Hosting", "Lunch", "Taxi"}));
        texts.clear();
        CaptureNextPreview(modals, texts);
        // Print now repeats the by-client listing in that listing's own order, and the grid keeps
        // the item order chosen.
        child<QAction>(*page, "PrintAction")->trigger();
        QCOMPARE(missingInOrder(texts, {"Expense List By Client", "Books", "Hosting", "Taxi",
                                        "Lunch", "Grand total", "1,595.75"}),
                 QStringList());
        QCOMPARE(shown(*page), (QStringList{"Books", "Hosting", "Lunch", "Taxi"}));
    }
};

QTEST_MAIN(TestListExpenses)
#include "tst_listexpenses.moc"
