/*
 * Tests date, time and duration boxes bound to one timesheet row. Before each test, init fixes the
 * clock at 2026-12-14 20:51 and inserts a row with that start date and time and a 15-minute
 * duration. It also makes a dataset over the table, which each test opens only after any changes
 * of its own to the table. Boxes shows one box of the kind asked for, with a plain line edit after
 * it, and stored writes the row's field as text so values can be compared. cleanup puts back
 * system time, hides tool tips and sets the default locale to en_GB.
 */
#include "dataset/TClientDataset.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/DurationText.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"
#include "widgets/TDBDateEdit.h"
#include "widgets/TDBDurationEdit.h"
#include "widgets/TDBTimeEdit.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

// A timesheet row shown in one box of the kind asked for, with a plain box
// after it into which nothing typed may spill.
struct Boxes {
    // Only the pointer for the kind made is set; for a duration, date and time stay null and only
    // box is set.
    Boxes(TClientDataset* ds, const QString& kind) {
        auto* form = new QFormLayout(&window);
        // Any kind other than "date" or "time" gives a duration box; the tests call it "length".
        if (kind == QLatin1String("date"))
            box = date = new TDBDateEdit(ds, QStringLiteral("TS_STARTDATE"));
        else if (kind == QLatin1String("time"))
            box = time = new TDBTimeEdit(ds, QStringLiteral("TS_STARTTIME"));
        else
            box = new TDBDurationEdit(ds, QStringLiteral("TS_DURATION"));
        // The form lays out on the window, which then owns both widgets.
        form->addRow(box);
        form->addRow(next = new QLineEdit);
        window.show();
        window.activateWindow();
        // Key clicks and Tab reach the box only once the window is active; a failure here only
        // ends the constructor early.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QWidget* box = nullptr;
    TDBDateEdit* date = nullptr;
    TDBTimeEdit* time = nullptr;
    // Set in the constructor as the second row is added.
    QLineEdit* next;
};

// What the row holds in the box's field, written plainly.
QString stored(TClientDataset& ds, const QString& kind) {
    if (kind == QLatin1String("date")) {
        // Dates are read as a day number; zero or less is taken as no date and written "none".
        const double day = ds.asFloat(QStringLiteral("TS_STARTDATE"));
        return day > 0 ? DateTime::toDate(day).toString(Qt::ISODate) : QStringLiteral("none");
    }
    if (kind == QLatin1String("time"))
        return DateTime::toTime(DateTime::timePart(ds.asFloat(QStringLiteral("TS_STARTTIME"))))
            .toString(QStringLiteral("HH:mm:ss"));
    // For the row inserted in init, this gives 00:15:00, the duration that noValueIsRefusedInWords
    // expects to be kept.
    return FormatDuration(Duration::fromColumn(ds.value(QStringLiteral("TS_DURATION"))));
}

} // namespace

class TestTypedBoxes : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    std::unique_ptr<TClientDataset> m_row;

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        // The clock is fixed to the same moment the row holds, so anything that reads the current
        // time gets the same values.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(20, 51)));
        TestSql::exec(QStringLiteral(
            "INSERT INTO TIMESHEET (TS_PK, TS_STARTDATE, TS_STARTTIME, TS_DURATION) VALUES "
            "('{T}', '2026-12-14 20:51:00', '20:51:00', '1899-12-30 00:15:00')"));
        // Made but not opened here; each test opens it, so anEmptyTimeShowsEmpty can change the
        // table first.
        m_row = std::make_unique<TClientDataset>();
        m_row->setCommandText(QStringLiteral("SELECT * FROM TIMESHEET"));
        m_row->setUpdateTable(QStringLiteral("TIMESHEET"), QStringLiteral("TS_PK"));
    }

    void cleanup() {
        m_row.reset();
        m_program.reset();
        Clock::useSystemTime();
        QToolTip::hideText();
        // The locale goes back to en_GB, not to C.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // Whatever way a value is typed, the box takes the whole of it, the row
    // holds it, and Tab goes on to the next control with nothing in it.
    void theValueTypedIsTheValueStored_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");

        struct Case {
            const char *locale, *kind, *how, *typed, *shown, *kept;
        };
        // Shown is the box's text after Tab; for example, en_US 12/3/26 becomes 12/3/2026, 3152024
        // with no separators becomes 3/15/2024, time 0930 becomes 9:30 AM, and length 26:30 keeps
        // hours past a day as 26:30:00.
        const Case cases[] = {
            {"en_US", "date", "select all", "12/10/2026", "12/10/2026", "2026-12-10"},
            {"en_US", "date", "home", "12/10/2026", "12/10/2026", "2026-12-10"},
            {"en_US", "date", "select all", "1/5/2026", "1/5/2026", "2026-01-05"},
            {"en_US", "date", "select all", "12/3/26", "12/3/2026", "2026-12-03"},
            {"en_US", "date", "paste", "1/5/2026", "1/5/2026", "2026-01-05"},
            {"en_US", "date", "emptied", "3152024", "3/15/2024", "2024-03-15"},
            {"de_DE", "date", "select all", "10.12.2026", "10.12.2026", "2026-12-10"},
            {"de_DE", "date", "home", "3.12.26", "03.12.2026", "2026-12-03"},
            {"de_DE", "date", "select all", "03122026", "03.12.2026", "2026-12-03"},
            {"C", "date", "emptied", "5 Jan 2027", "5 Jan 2027", "2027-01-05"},
            {"C", "date", "home", "01 Nov 2026", "1 Nov 2026", "2026-11-01"},
            {"C", "date", "backspace", "3 Dec 2026", "3 Dec 2026", "2026-12-03"},
            {"en_US", "time", "select all", "9:30", "9:30 AM", "09:30:00"},
            {"en_US", "time", "home", "9:30", "9:30 AM", "09:30:00"},
            {"en_US", "time", "select all", "2:15 pm", "2:15 PM", "14:15:00"},
            {"en_US", "time", "select all", "0930", "9:30 AM", "09:30:00"},
            {"en_US", "time", "paste", "7:05 AM", "7:05 AM", "07:05:00"},
            {"de_DE", "time", "select all", "9:30", "09:30", "09:30:00"},
            {"de_DE", "time", "home", "09:30", "09:30", "09:30:00"},
            {"de_DE", "time", "select all", "1415", "14:15", "14:15:00"},
            {"en_US", "length", "home", "26:30:00", "26:30:00", "26:30:00"},
            {"en_US", "length", "home", "0245", "02:45:00", "02:45:00"},
            {"en_US", "length", "select all", "26:30", "26:30:00", "26:30:00"},
            {"en_US", "length", "paste", "1:30", "01:30:00", "01:30:00"},
            {"de_DE", "length", "home", "100:00", "100:00:00", "100:00:00"},
        };
        // Each row is named from its locale, kind, method and typed text, so each row name is
        // different.
        for (const Case& c : cases)
            QTest::addRow("%s %s, %s, %s", c.locale, c.kind, c.how, c.typed)
                << c.locale << c.kind << c.how << c.typed << c.shown << c.kept;
    }

    void theValueTypedIsTheValueStored() {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        QLocale::setDefault(QLocale(locale));
        m_row->open();
        Boxes boxes(m_row.get(), kind);
        QWidget* box = boxes.box;
        box->setFocus();
        // Select all replaces the old text; with Home the old value is still in the box, yet only
        // the typed value may end up stored.
        if (how == QLatin1String("select all"))
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else if (how == QLatin1String("home"))
            QTest::keyClick(box, Qt::Key_Home);
        else if (how == QLatin1String("emptied"))
            QTest::keyClick(box, Qt::Key_Delete);
        else if (how == QLatin1String("backspace")) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        // A paste row puts the text on the clipboard and uses Ctrl+V, with no key typed before it.
        if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, typed);
        }
        QTest::keyClick(box, Qt::Key_Tab);
        // Tab has to move focus on, and none of the typed characters may have spilled into the
        // next box.
        QVERIFY(boxes.next->hasFocus());
        QCOMPARE(boxes.next->text(), QString());
        // Read through the text property, since the box's class differs by kind.
        QCOMPARE(box->property("text").toString(), shown);
        // Checked both before and after posting, so the value has to be written on leaving the
        // box.
        QCOMPARE(stored(*m_row, kind), kept);
        m_row->post();
        QCOMPARE(stored(*m_row, kind), kept);
    }

    // A text that holds no value is refused in words as the box is left, and
    // the row keeps what it held.
    void noValueIsRefusedInWords_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each text holds a field that is out of range or unknown: day 40, the month Jam, hour 25
        // and minute 75.
        QTest::newRow("date") << "date"
                              << "12/40/2026"
                              << "2026-12-14";
        QTest::newRow("month name") << "date"
                                    << "5 Jam 2027"
                                    << "2026-12-14";
        QTest::newRow("time") << "time"
                              << "25:00"
                              << "20:51:00";
        QTest::newRow("length") << "length"
                                << "12:75"
                                << "00:15:00";
    }

    void noValueIsRefusedInWords() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        m_row->open();
        Boxes boxes(m_row.get(), kind);
        QWidget* box = boxes.box;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        // Each kind of box is taken to be a TTypedInput; before Tab, TakeTyped gives the problem
        // with the typed text.
        const QString problem = dynamic_cast<TTypedInput*>(box)->TakeTyped();
        QVERIFY2(problem.contains(QStringLiteral(" is not a ")), qPrintable(problem));
        QTest::keyClick(box, Qt::Key_Tab);
        // The tool tip shown on leaving has to hold exactly that text.
        QTRY_VERIFY2(QToolTip::isVisible() && QToolTip::text() == problem,
                     qPrintable(QToolTip::text()));
        QCOMPARE(boxes.next->text(), QString());
        // The row keeps what init put in it.
        QCOMPARE(stored(*m_row, kind), kept);
    }

    // A time field that holds nothing shows nothing, not midnight; Delete
    // empties it again and a time typed into it is stored.
    void anEmptyTimeShowsEmpty() {
        // The start time is nulled before the dataset is opened, so the dataset reads a null.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_STARTTIME = NULL"));
        m_row->open();
        Boxes boxes(m_row.get(), QStringLiteral("time"));
        QCOMPARE(boxes.time->text(), QString());
        boxes.time->setFocus();
        // No select-all is needed, since the box starts empty.
        QTest::keyClicks(boxes.time, QStringLiteral("00:00"));
        QTest::keyClick(boxes.time, Qt::Key_Tab);
        QCOMPARE(boxes.time->text(), QStringLiteral("00:00"));
        // Midnight is stored as 0.0, which the next steps keep apart from null.
        QCOMPARE(m_row->value(QStringLiteral("TS_STARTTIME")), QVariant(0.0));
        boxes.time->setFocus();
        // Delete on the focused box empties it, and the field becomes null.
        QTest::keyClick(boxes.time, Qt::Key_Delete);
        QCOMPARE(boxes.time->text(), QString());
        QVERIFY(m_row->value(QStringLiteral("TS_STARTTIME")).isNull());
    }
};

QTEST_MAIN(TestTypedBoxes)
#include "tst_typedboxes.moc"
