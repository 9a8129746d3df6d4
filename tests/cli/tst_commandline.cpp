#include "cli/CommandArguments.h"
#include "cli/CommandOutput.h"
#include "cli/Commands.h"
#include "cli/FormatChoice.h"
#include "cli/IsoText.h"
#include "cli/MessageCapture.h"
#include "cli/NameMatch.h"
#include "cli/OptionValues.h"
#include "cli/PeriodOptions.h"
#include "cli/TagWords.h"
#include "cli/UsageError.h"
#include "cli/WindowStartWords.h"
#include "lists/ExportFormat.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "reports/ReportExport.h"

#include <QFile>
#include <QTest>

namespace {

const CommandSpec& spec(const char* name) {
    const CommandSpec* found = FindCommand(QLatin1String(name));
    Q_ASSERT(found);
    return *found;
}

CommandArguments parse(const char* command, const QStringList& words) {
    return CommandArguments::Parse(spec(command), words, QStringLiteral("/home/me"));
}

// The message of the usage error the words make; empty when they make none.
QString usageError(const char* command, const QStringList& words) {
    try {
        parse(command, words);
    } catch (const UsageError& error) {
        return error.message();
    }
    return QString();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Clock::useSystemTime(); }

    // Values after a blank or an equals sign, flags, a dash-led argument after
    // "--", and paths read against the folder the command was typed in.
    void wordsAreTakenApart() {
        const CommandArguments add =
            parse("add", {QStringLiteral("--category=Design"), QStringLiteral("--notes"),
                          QStringLiteral("-x"), QStringLiteral("--billable"), QStringLiteral("--"),
                          QStringLiteral("-Odd name-")});
        QCOMPARE(add.value(QStringLiteral("category")), QStringLiteral("Design"));
        QCOMPARE(add.value(QStringLiteral("notes")), QStringLiteral("-x"));
        QVERIFY(add.flag(QStringLiteral("billable")));
        QCOMPARE(add.arguments(), QStringList{QStringLiteral("-Odd name-")});
        const CommandArguments report =
            parse("report", {QStringLiteral("--out"), QStringLiteral("../out/May.pdf")});
        QCOMPARE(report.path(report.value(QStringLiteral("out"))),
                 QStringLiteral("/home/out/May.pdf"));
    }

    void wrongWordsAreUsageErrors_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option")
            << "stop" << QStringList{"--force"} << "stop has no option --force";
        QTest::newRow("missing value")
            << "start" << QStringList{"Bridge", "--client"} << "--client needs NAME";
        QTest::newRow("flag with a value")
            << "report" << QStringList{"--non-billable=yes"} << "--non-billable takes no value";
        QTest::newRow("value twice")
            << "report" << QStringList{"--from", "2024-05-01", "--from", "2024-05-02"}
            << "--from is given twice";
        QTest::newRow("argument missing")
            << "start" << QStringList{"--notes", "x"} << "start needs PROJECT";
        QTest::newRow("argument too many") << "start" << QStringList{"Bridge", "Website"}
                                           << "start takes PROJECT, not \"Website\"";
        QTest::newRow("argument to none")
            << "pause" << QStringList{"now"} << "pause takes no arguments, not \"now\"";
        QTest::newRow("single dash") << "status" << QStringList{"-j"} << "unknown option -j";
        // Help needs nothing else to be right.
        QTest::newRow("help") << "start" << QStringList{"--help", "--nonsense"} << "";
    }
    void wrongWordsAreUsageErrors() {
        QFETCH(QString, command);
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        QCOMPARE(usageError(qPrintable(command), words), message);
    }

    // Tags follow the project as +NAME words, or come as --tag as often as
    // wanted; each once, in the order given. A "+" word before the project is
    // the project's name.
    void tagsOfAStartOrAnAdd_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("tags"); // or the usage error
        QTest::newRow("plus words") << "start" << QStringList{"Bridge", "+design", "+urgent"}
                                    << QStringList{"Bridge"} << QStringList{"design", "urgent"};
        QTest::newRow("among options")
            << "start" << QStringList{"+C++", "+design", "--client", "Acme", "+Design", "+ops"}
            << QStringList{"+C++"} << QStringList{"design", "ops"};
        QTest::newRow("option repeated")
            << "add" << QStringList{"Bridge", "--tag", "design", "--tag=late", "+urgent"}
            << QStringList{"Bridge"} << QStringList{"urgent", "design", "late"};
        QTest::newRow("commas make several") << "add" << QStringList{"Bridge", "--tag", "a, b"}
                                             << QStringList{"Bridge"} << QStringList{"a", "b"};
        QTest::newRow("plus alone") << "start" << QStringList{"Bridge", "+"} << QStringList()
                                    << QStringList{"a tag needs a name after +"};
        QTest::newRow("not a tag") << "start" << QStringList{"Bridge", "design"} << QStringList()
                                   << QStringList{"start takes PROJECT, not \"design\""};
        QTest::newRow("not on stop") << "stop" << QStringList{"+design"} << QStringList()
                                     << QStringList{"stop takes no arguments, not \"+design\""};
    }

    void tagsOfAStartOrAnAdd() {
        QFETCH(QString, command);
        QFETCH(QStringList, words);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, tags);
        const QByteArray name = command.toLatin1();
        if (arguments.isEmpty()) {
            QCOMPARE(usageError(name.constData(), words), tags.first());
            return;
        }
        const CommandArguments parsed = parse(name.constData(), words);
        QCOMPARE(parsed.arguments(), arguments);
        QCOMPARE(TagWords::Of(parsed), tags);
    }

    void windowStartWords_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QString>("message"); // the usage error, or none
        QTest::newRow("nothing") << QStringList{} << false << "";
        QTest::newRow("tray") << QStringList{"--tray"} << true << "";
        QTest::newRow("Qt's own, value next")
            << QStringList{"-platform", "offscreen", "--tray"} << true << "";
        QTest::newRow("Qt's own, two dashes and an equals sign")
            << QStringList{"--style=Fusion", "-reverse"} << false << "";
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << false << "unknown option --bogus";
        QTest::newRow("unknown after a good one")
            << QStringList{"--tray", "-x"} << false << "unknown option -x";
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"} << false << "-platform needs a value";
        QTest::newRow("a word after the options")
            << QStringList{"--tray", "start"} << false
            << "\"start\" is no command; the commands come first";
    }
    // A start without a command opens the window only for words it takes.
    void windowStartWords() {
        QFETCH(QStringList, words);
        QFETCH(bool, tray);
        QFETCH(QString, message);
        try {
            QCOMPARE(WindowStartWords::Tray(words), tray);
            QCOMPARE(QString(), message);
        } catch (const UsageError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // Exact names win; then any letter case; then nothing, with names near
    // enough to be meant: a slip per three letters, a swap counting as one.
    void namesMatchExactlyThenInAnyCase() {
        const QStringList names{"Bridge", "bridge", "Website", "Web shop", "Bridges"};
        QCOMPARE(NameMatch::Find(QStringLiteral("bridge"), names), QList<int>{1});
        QCOMPARE(NameMatch::Find(QStringLiteral("BRIDGE"), names), (QList<int>{0, 1}));
        QCOMPARE(NameMatch::Find(QStringLiteral("Brigde"), names), QList<int>());
        QCOMPARE(NameMatch::Near(QStringLiteral("Brigde"), names.mid(2)), (QStringList{"Bridges"}));
        QCOMPARE(NameMatch::Near(QStringLiteral("Brigde"), {"Bridges", "Bridge"}),
                 (QStringList{"Bridge", "Bridges"}));
        QCOMPARE(NameMatch::Near(QStringLiteral("web"), names),
                 (QStringList{"Web shop", "Website"}));
        QCOMPARE(NameMatch::Near(QStringLiteral("Invoices"), names), QStringList());
        QCOMPARE(
            NameMatch::NothingNamed(QStringLiteral("project"), QStringLiteral("Websit"), names),
            QStringLiteral("no project is named \"Websit\"; did you mean \"Website\"?"));
    }

    void lengthsInIso8601_data() {
        QTest::addColumn<qint64>("msecs");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "PT0S";
        QTest::newRow("minutes") << qint64(45 * 60000) << "PT45M";
        QTest::newRow("past a day") << qint64((26 * 60 + 30) * 60000) << "PT26H30M";
        QTest::newRow("seconds") << qint64(3723000) << "PT1H2M3S";
        QTest::newRow("a fraction") << qint64(2500) << "PT2.5S";
    }
    void lengthsInIso8601() {
        QFETCH(qint64, msecs);
        QFETCH(QString, text);
        QCOMPARE(IsoText::Length(Duration::fromMSecs(msecs)), text);
        QCOMPARE(IsoText::ParseLength(text), Duration::fromMSecs(msecs));
    }

    void isoLengthsRead() {
        QCOMPARE(IsoText::ParseLength(QStringLiteral("P1DT2H")), Duration::fromSeconds(26 * 3600));
        QCOMPARE(IsoText::ParseLength(QStringLiteral("pt90m")), Duration::fromSeconds(5400));
        for (const char* wrong :
             {"PT", "P", "1H30M", "PT1H30", "PT-5M", "P99999999999999999999D", "PT1e300S"})
            QVERIFY2(!IsoText::ParseLength(QLatin1String(wrong)), wrong);
    }

    // Days, moments and lengths as typed; a time alone is today's.
    void typedValues() {
        Clock::setFixed(QDateTime(QDate(2024, 5, 31), QTime(18, 0)));
        const CommandArguments add =
            parse("add", {"Bridge", "--start", "2024-05-02T09:15", "--end", "17:30", "--duration",
                          "1:30", "--pause", "PT15M"});
        QCOMPARE(OptionValues::Moment(add, QStringLiteral("start")),
                 QDateTime(QDate(2024, 5, 2), QTime(9, 15)));
        QCOMPARE(OptionValues::Moment(add, QStringLiteral("end")),
                 QDateTime(QDate(2024, 5, 31), QTime(17, 30)));
        QCOMPARE(OptionValues::Length(add, QStringLiteral("duration")),
                 Duration::fromSeconds(5400));
        QCOMPARE(OptionValues::Length(add, QStringLiteral("pause")), Duration::fromSeconds(900));
        QCOMPARE(OptionValues::Moment(add, QStringLiteral("notes")), std::nullopt);
        const CommandArguments report = parse("report", {"--from", "yesterday", "--group", "DATE"});
        QCOMPARE(OptionValues::Day(report, QStringLiteral("from")), QDate(2024, 5, 30));
        QCOMPARE(OptionValues::Choice(report, QStringLiteral("group")), QStringLiteral("date"));

        const auto refused = [](const CommandArguments& arguments, const QString& option,
                                auto read) {
            try {
                read(arguments, option);
            } catch (const UsageError& error) {
                return error.message();
            }
            return QString();
        };
        const CommandArguments wrong =
            parse("add", {"Bridge", "--start", "2024-02-30 09:00", "--duration", "soon"});
        QCOMPARE(refused(wrong, QStringLiteral("start"), OptionValues::Moment),
                 QStringLiteral("--start: \"2024-02-30 09:00\" is not a moment (YYYY-MM-DD "
                                "HH:MM, or HH:MM for today)"));
        QCOMPARE(refused(wrong, QStringLiteral("duration"), OptionValues::Length),
                 QStringLiteral("--duration: \"soon\" is not a length (H:MM, H:MM:SS or PT1H30M)"));
    }

    // The days a period's options mean, the same for every command that takes
    // them; "today" is given, so month ends, the year's turn and each weekday
    // as today are all tried.
    void periodsAreTheirDays_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        const QDate wed(2026, 12, 16);
        QTest::newRow("from alone runs to today")
            << wed << QStringList{"--from", "2026-12-01"} << QDate(2026, 12, 1) << wed;
        QTest::newRow("from and to")
            << wed << QStringList{"--from", "2026-11-01", "--to", "2026-11-30"}
            << QDate(2026, 11, 1) << QDate(2026, 11, 30);
        QTest::newRow("from today") << wed << QStringList{"--from", "today"} << wed << wed;
        QTest::newRow("a future from alone is that day")
            << wed << QStringList{"--from", "2027-01-04"} << QDate(2027, 1, 4) << QDate(2027, 1, 4);
        QTest::newRow("this week, on a Wednesday")
            << wed << QStringList{"--period", "this-week"} << QDate(2026, 12, 14) << wed;
        QTest::newRow("this week, on a Monday")
            << QDate(2026, 12, 14) << QStringList{"--period", "this-week"} << QDate(2026, 12, 14)
            << QDate(2026, 12, 14);
        QTest::newRow("this week, on a Sunday")
            << QDate(2026, 12, 20) << QStringList{"--period", "this-week"} << QDate(2026, 12, 14)
            << QDate(2026, 12, 20);
        QTest::newRow("last week, on a Sunday")
            << QDate(2026, 12, 20) << QStringList{"--period", "last-week"} << QDate(2026, 12, 7)
            << QDate(2026, 12, 13);
        QTest::newRow("last week across the year's turn")
            << QDate(2027, 1, 6) << QStringList{"--period", "last-week"} << QDate(2026, 12, 28)
            << QDate(2027, 1, 3);
        QTest::newRow("this month, mid-month")
            << wed << QStringList{"--period", "this-month"} << QDate(2026, 12, 1) << wed;
        QTest::newRow("last month, from the 31st")
            << QDate(2027, 3, 31) << QStringList{"--period", "last-month"} << QDate(2027, 2, 1)
            << QDate(2027, 2, 28);
        QTest::newRow("last month in a leap year")
            << QDate(2028, 3, 1) << QStringList{"--period", "last-month"} << QDate(2028, 2, 1)
            << QDate(2028, 2, 29);
        QTest::newRow("last month across the year's turn")
            << QDate(2027, 1, 1) << QStringList{"--period", "last-month"} << QDate(2026, 12, 1)
            << QDate(2026, 12, 31);
        QTest::newRow("this year, on its first day")
            << QDate(2027, 1, 1) << QStringList{"--period", "this-year"} << QDate(2027, 1, 1)
            << QDate(2027, 1, 1);
        QTest::newRow("this year, on its last day")
            << QDate(2026, 12, 31) << QStringList{"--period", "this-year"} << QDate(2026, 1, 1)
            << QDate(2026, 12, 31);
    }
    void periodsAreTheirDays() {
        QFETCH(QDate, today);
        QFETCH(QStringList, words);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        Clock::setFixed(QDateTime(today, QTime(12, 0)));
        for (const char* command : {"report", "invoice"}) {
            QStringList typed = words;
            if (qstrcmp(command, "invoice") == 0)
                typed.prepend(QStringLiteral("new"));
            const std::optional<PeriodOptions::Days> days =
                PeriodOptions::Read(parse(command, typed), today);
            QVERIFY2(days, command);
            QCOMPARE(days->from, from);
            QCOMPARE(days->to, to);
        }
    }

    // Periods that name no days, or two at once, are usage errors.
    void wrongPeriodsAreUsageErrors_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("to alone") << QStringList{"--to", "2026-12-01"}
                                  << QStringLiteral("--to needs --from");
        QTest::newRow("a day past the month's end")
            << QStringList{"--from", "2026-02-29"}
            << QStringLiteral("--from: \"2026-02-29\" is not a day (YYYY-MM-DD, today or "
                              "yesterday)");
        QTest::newRow("two periods")
            << QStringList{"--period", "last-week", "--from", "today"}
            << QStringLiteral("--period and --from or --to ask for two periods");
    }
    void wrongPeriodsAreUsageErrors() {
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        try {
            PeriodOptions::Read(parse("report", words), QDate(2026, 12, 16));
            QFAIL("no usage error");
        } catch (const UsageError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // Every format of a report and of a list has a name of its own on the
    // command line: its extension, or a name when an earlier format took that.
    void everyFormatHasItsOwnName() {
        QList<std::pair<QString, QString>> reports;
        for (const auto& format : allReportExports())
            reports.append({format->title(), format->extension()});
        QList<std::pair<QString, QString>> lists;
        for (const auto& format : ExportFileFormats())
            lists.append({format->name(), format->extension()});
        const QStringList reportNames = FormatChoice::Names(reports);
        const QStringList listNames = FormatChoice::Names(lists);
        QCOMPARE(reportNames, (QStringList{"pdf", "qrp", "html", "html-pages", "rtf", "txt",
                                           "plain", "csv", "htm", "xlsx"}));
        QCOMPARE(listNames, (QStringList{"html", "xlsx", "ods", "docx", "pdf", "txt", "csv", "tab",
                                         "rtf", "dif"}));
    }

    // The manual page tells every command and each of its options.
    void manualPageTellsEveryOption() {
        QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/share/quorvane.1"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        const auto escaped = [](QString text) { return text.replace(QLatin1Char('-'), "\\-"); };
        for (const CommandSpec& command : Commands()) {
            QVERIFY2(page.contains(".SS \"" + escaped(command.name)), qPrintable(command.name));
            for (const OptionSpec& option : command.options)
                QVERIFY2(page.contains(escaped("--" + option.name)),
                         qPrintable(command.name + " --" + option.name));
        }
    }

    void formatFromOptionOrExtension_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("message");
        QTest::newRow("named") << QStringList{"--format", "TAB"} << 5 << "";
        QTest::newRow("by extension") << QStringList{"--out", "week.CSV"} << 4 << "";
        QTest::newRow("standard output") << QStringList{} << 4 << "";
        QTest::newRow("no extension") << QStringList{"--out", "week"} << -1
                                      << "--out: week has no extension to tell its format; add "
                                         "one or give --format";
        QTest::newRow("unknown") << QStringList{"--out", "week.pdf"} << -1
                                 << "--out: \".pdf\" is no format; the formats are html, xlsx, "
                                    "docx, txt, csv, tab, rtf, dif";
    }
    void formatFromOptionOrExtension() {
        QFETCH(QStringList, words);
        QFETCH(int, format);
        QFETCH(QString, message);
        const QStringList names{"html", "xlsx", "docx", "txt", "csv", "tab", "rtf", "dif"};
        try {
            QCOMPARE(FormatChoice::Chosen(parse("export", QStringList{"timesheets"} + words), names,
                                          QStringLiteral("csv")),
                     format);
            QVERIFY(message.isEmpty());
        } catch (const UsageError& error) {
            QCOMPARE(error.message(), message);
        }
    }

    // What the program tells while a command works decides its status: any
    // warning, error or question answered no fails it, and --yes agrees to the
    // same question a few times only, so a step refused on every try ends.
    void messagesDecideTheStatus_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("lastAnswer");
        const int info = int(MessageKind::Information), warning = int(MessageKind::Warning),
                  error = int(MessageKind::Error), ask = int(MessageKind::Confirmation);
        const int ok = OkButton, yesNo = YesButton | NoAnswerButton;
        QTest::newRow("information") << info << ok << false << 1 << false << int(OkButton);
        QTest::newRow("warning") << warning << ok << false << 1 << true << int(OkButton);
        QTest::newRow("error") << error << ok << false << 1 << true << int(OkButton);
        QTest::newRow("question without --yes")
            << ask << yesNo << false << 1 << true << int(NoAnswerButton);
        QTest::newRow("question with --yes")
            << ask << yesNo << true << 1 << false << int(YesButton);
        QTest::newRow("asked as often as --yes agrees")
            << ask << yesNo << true << 3 << false << int(YesButton);
        QTest::newRow("asked once more")
            << ask << yesNo << true << 4 << true << int(NoAnswerButton);
    }
    void messagesDecideTheStatus() {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(bool, answerYes);
        QFETCH(int, times);
        QFETCH(bool, failed);
        QFETCH(int, lastAnswer);
        CommandOutput output;
        MessageCapture capture(output, answerYes);
        MessageButton answer = NoButton;
        for (int i = 0; i < times; ++i)
            answer = ShowMessage(MessageKind(kind), QString(), QStringLiteral("Said.\r\nMore."),
                                 MessageButtons(buttons));
        QCOMPARE(capture.Failed(), failed);
        QCOMPARE(int(answer), lastAnswer);
        // What was not agreed to is told, on lines of its own.
        QCOMPARE(output.err().startsWith(QLatin1String("Said.\nMore.")), lastAnswer != YesButton);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
