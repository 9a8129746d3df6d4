/*
 * Tests TProgramOptions, which holds the program's settings in one XML file in the program folder.
 * Constructing the object loads that file, or writes the defaults when there is none. Save writes
 * the values as elements in a fixed order and leaves out empty texts and zero times and rates.
 * Load throws EConvertError on a value it cannot convert. Each test sets up its own folder with
 * TestProgramFolder, then reads or writes the file directly to check its exact text, the stored
 * folders, date and time forms, damaged files and failed saves.
 */
#include "base/TProgramOptions.h"
#include "platform/Clock.h"
#include "platform/ConvertError.h"
#include "platform/ProgramFolder.h"
#include "platform/WriteError.h"
#include "support/FullDevice.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

class TestProgramOptions : public QObject {
    Q_OBJECT

    static QString fileText() {
        // An empty string stands for a file that cannot be opened, so a missing file shows up as a
        // failed comparison rather than an error.
        QFile file(TProgramOptions::FileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Line by line, so that a difference is reported where it is.
    static QStringList fileLines() { return fileText().split(QLatin1Char('\n')); }

    static void writeFile(const QByteArray& content) {
        QFile file(TProgramOptions::FileName());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The values that tell defaults, reset values and loaded values apart.
    static QString summary(const TProgramOptions& o) {
        // CompanyName, ComboSize, CheckUpdates, BottomText and AutoStopTime are joined by bars.
        // The defaults and the reset values differ in at least one of these, as the rows of
        // readingAFile show.
        return QStringList{o.CompanyName, QString::number(o.ComboSize),
                           QString::number(o.CheckUpdates), o.BottomText,
                           QString::number(o.AutoStopTime)}
            .join(QLatin1Char('|'));
    }

    static void changeEverything(TProgramOptions& o) {
        o.AddressLine = QStringLiteral("\"12 Main St, Suite 5\",Springfield");
        o.AutoStop = true;
        // 17.5 / 24 of a day is 17:30, which is how the expected file shows it.
        o.AutoStopTime = 17.5 / 24;
        o.BackupLocation = QStringLiteral("/srv/backups/");
        o.BackupOnExit = true;
        o.BlankWhenZero = true;
        o.BottomText = QStringLiteral("Café & <Co>");
        o.CheckUpdates = false;
        o.ComboSize = 12;
        o.CompanyName = QStringLiteral("Acme");
        o.ConfirmExit = true;
        o.DataLocation = QStringLiteral("/srv/data/");
        // 1.5 days plus one hour is one day and 13 hours, so the date-and-time form in the
        // expected text is needed.
        o.DefaultDuration = 1.5 + 1.0 / 24; // whole days and a time of day
        // This must be written with a point even where the locale uses a comma.
        o.DefaultRate = 1.5;
        o.ForceBackupBeforeDelete = true;
        o.AutoHideProjects = true;
        o.LoadProjects = QStringLiteral("ALL");
        o.LogoFileName = QStringLiteral("/srv/logo.jpg");
        o.NotesReminder = true;
        o.ReportLocation = QStringLiteral("/srv/reports/");
        o.ShowErrorSummary = true;
        o.ShowTips = false;
        o.DashboardFirst = true;
        o.LedClockAlways = true;
        o.InvoiceNumberPattern = QStringLiteral("INV-{YY}{NNN}");
        o.InvoiceTaxRate = 7.7;
        o.InvoiceTermsDays = 30;
        o.SearchIgnoresCase = true;
    }

private slots:
    // A test that changes the default locale gets it set back to C here, so a German row cannot
    // change how later tests format numbers.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void firstStartWritesTheDefaults() {
        TestProgramFolder folder(false);
        // No file exists yet in the new folder, so constructing the options writes one holding the
        // defaults. Empty texts such as CompanyName do not appear in it.
        const TProgramOptions o;
        QCOMPARE(o.BaseDir, folder.path());
        // AutoStopTime of 0.75 day appears as 18:00 and DefaultDuration of 1/96 day as 00:15, both
        // in the time-only form.
        QCOMPARE(fileText(),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<data PropFormat=\"node\">\n"
                                "  <TProgramOptions>\n"
                                "    <AutoStop>0</AutoStop>\n"
                                "    <AutoStopTime>18:00:00.000</AutoStopTime>\n"
                                "    <BackupLocation>backup/</BackupLocation>\n"
                                "    <BackupOnExit>0</BackupOnExit>\n"
                                "    <BlankWhenZero>0</BlankWhenZero>\n"
                                "    <BottomText>Printed with Quorvane Time Tracker "
                                "Pro</BottomText>\n"
                                "    <CheckUpdates>1</CheckUpdates>\n"
                                "    <ComboSize>8</ComboSize>\n"
                                "    <ConfirmExit>0</ConfirmExit>\n"
                                "    <DataLocation>database/</DataLocation>\n"
                                "    <DefaultDuration>00:15:00.000</DefaultDuration>\n"
                                "    <ForceBackupBeforeDelete>0</ForceBackupBeforeDelete>\n"
                                "    <AutoHideProjects>0</AutoHideProjects>\n"
                                "    <LoadProjects>ACTIVE</LoadProjects>\n"
                                "    <NotesReminder>0</NotesReminder>\n"
                                "    <ReportLocation>reports/</ReportLocation>\n"
                                "    <ShowErrorSummary>0</ShowErrorSummary>\n"
                                "    <ShowTips>1</ShowTips>\n"
                                "    <InvoiceTermsDays>14</InvoiceTermsDays>\n"
                                "    <SearchIgnoresCase>0</SearchIgnoresCase>\n"
                                "    <DashboardFirst>0</DashboardFirst>\n"
                                "    <LedClockAlways>0</LedClockAlways>\n"
                                "  </TProgramOptions>\n"
                                "</data>\n"));
    }

    // A folder inside the program folder is stored relative to it: a copy of the
    // program folder opens its own database, not the original's.
    void foldersInsideTheProgramFolderTravelWithIt() {
        TestProgramFolder folder(false);
        // Only DataLocation is relative here. BackupLocation and ReportLocation are absolute, and
        // the second one points outside this program folder.
        writeFile("<data PropFormat=\"node\"><TProgramOptions>"
                  "<DataLocation>database/</DataLocation>"
                  "<BackupLocation>/srv/backups/</BackupLocation>"
                  "<ReportLocation>/old/copy/reports/</ReportLocation>"
                  "</TProgramOptions></data>");
        TProgramOptions o;
        // The relative folder is read against the current program folder, while the absolute ones
        // are kept as written.
        QCOMPARE(o.DataLocation, folder.path() + QStringLiteral("database/"));
        QCOMPARE(o.BackupLocation, QStringLiteral("/srv/backups/"));
        QCOMPARE(o.ReportLocation, QStringLiteral("/old/copy/reports/"));
        // A folder set inside the program folder is written back relative to it, and the untouched
        // absolute one stays absolute.
        o.ReportLocation = folder.path() + QStringLiteral("my reports/");
        o.Save();
        QVERIFY(fileText().contains(QLatin1String("<ReportLocation>my reports/</ReportLocation>")));
        QVERIFY(
            fileText().contains(QLatin1String("<BackupLocation>/srv/backups/</BackupLocation>")));
    }

    // Every kind of folder an option can name is stored so that it reads back as
    // the same folder; "<P>" is the program folder, "<P2>" a
    // folder beside it whose name starts alike, "<L>" a link to it.
    void foldersReadBackAsTheSameFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("inside") << "<P>database/"
                                << "database/"
                                << "<P>database/";
        QTest::newRow("inside, deeper") << "<P>a/b c/d/"
                                        << "a/b c/d/"
                                        << "<P>a/b c/d/";
        // The program folder itself is stored as "./" rather than as an empty text.
        QTest::newRow("the program folder itself") << "<P>"
                                                   << "./"
                                                   << "<P>";
        QTest::newRow("elsewhere") << "/srv/data/"
                                   << "/srv/data/"
                                   << "/srv/data/";
        // Stored as typed, but read back with a trailing slash added.
        QTest::newRow("elsewhere, no trailing slash") << "/srv/data"
                                                      << "/srv/data"
                                                      << "/srv/data/";
        QTest::newRow("inside, no trailing slash") << "<P>database"
                                                   << "database"
                                                   << "<P>database/";
        // A path that starts with the same text as the program folder is not inside it, so the
        // sibling is stored in full, not cut to a relative path.
        QTest::newRow("a sibling that starts alike") << "<P2>"
                                                     << "<P2>"
                                                     << "<P2>";
        // A path through the link is stored as given and not resolved to the program folder.
        QTest::newRow("through a link") << "<L>database/"
                                        << "<L>database/"
                                        << "<L>database/";
    }
    void foldersReadBackAsTheSameFolder() {
        QFETCH(QString, folder);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        TestProgramFolder program(false);
        // cleanPath removes the "..", which gives a link beside the program folder. Any link left
        // by an earlier run is removed first so that QFile::link can create it.
        const QString link = QDir::cleanPath(program.path() + QStringLiteral("../link-to-program"));
        QFile::remove(link);
        QVERIFY(QFile::link(program.path(), link));
        // fill turns the markers into real paths. <P2> becomes the program folder's path without
        // its final slash followed by "2/", a sibling whose path begins with the same text.
        const auto fill = [&](QString text) {
            return text
                .replace(QStringLiteral("<P2>"),
                         QDir::cleanPath(program.path()) + QStringLiteral("2/"))
                .replace(QStringLiteral("<P>"), program.path())
                .replace(QStringLiteral("<L>"), link + QLatin1Char('/'));
        };
        {
            // The options are saved and dropped inside this block, so the next object reads only
            // what the file holds.
            TProgramOptions o;
            o.DataLocation = fill(folder);
            o.Save();
        }
        // Element text in the file is XML-escaped, so the expected stored path is escaped the same
        // way before the search. On failure the whole file is printed.
        QVERIFY2(fileText().contains(QStringLiteral("<DataLocation>%1</DataLocation>")
                                         .arg(fill(stored).toHtmlEscaped())),
                 qPrintable(fileText()));
        const TProgramOptions o;
        QCOMPARE(o.DataLocation, fill(readBack));
        // Beyond matching text, the folder read back must resolve to the same place on disk as the
        // one that was set.
        QCOMPARE(QFileInfo(o.DataLocation).canonicalFilePath(),
                 QFileInfo(fill(folder)).canonicalFilePath());
        QFile::remove(link);
    }

    // A folder written by hand is read as the folder it names.
    void handWrittenFolders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folder");
        QTest::newRow("relative, no slash") << "database"
                                            << "<P>database/";
        // The dots are resolved against the program folder, so ./x/../database/ leads to database
        // inside it.
        QTest::newRow("relative with dots") << "./x/../database/"
                                            << "<P>database/";
        QTest::newRow("absolute, no slash") << "/srv/data"
                                            << "/srv/data/";
        // Doubled slashes collapse into one, and the trailing slash is kept.
        QTest::newRow("doubled slashes") << "/srv//data//"
                                         << "/srv/data/";
        QTest::newRow("the program folder") << "."
                                            << "<P>";
    }
    void handWrittenFolders() {
        QFETCH(QString, text);
        QFETCH(QString, folder);
        TestProgramFolder program(false);
        writeFile("<data PropFormat=\"node\"><TProgramOptions><DataLocation>" + text.toUtf8() +
                  "</DataLocation></TProgramOptions></data>");
        const TProgramOptions o;
        QCOMPARE(o.DataLocation, folder.replace(QStringLiteral("<P>"), program.path()));
    }

    // A file that names no folder (written by hand, or by an earlier release)
    // means the program folder's own: a backup never lands in "/".
    void missingFoldersAreTheProgramFolders() {
        TestProgramFolder folder(false);
        // The file gives only ShowTips and an empty ReportLocation. All three folders fall back to
        // folders inside the program folder, with the empty element counting as missing.
        writeFile("<data PropFormat=\"node\"><TProgramOptions><ShowTips>0</ShowTips>"
                  "<ReportLocation></ReportLocation></TProgramOptions></data>");
        const TProgramOptions o;
        QCOMPARE(o.DataLocation, folder.path() + QStringLiteral("database/"));
        QCOMPARE(o.BackupLocation, folder.path() + QStringLiteral("backup/"));
        QCOMPARE(o.ReportLocation, folder.path() + QStringLiteral("reports/"));
    }

    void changedValuesAreWrittenTheSameInEveryLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("point") << QLocale::c();
        // The German locale uses a comma as its decimal separator, so formatting through the
        // locale would write 1,5 and 7,7.
        QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany);
    }

    void changedValuesAreWrittenTheSameInEveryLocale() {
        QFETCH(QLocale, locale);
        TestProgramFolder folder(false);
        QLocale::setDefault(locale);
        TProgramOptions o;
        changeEverything(o);
        o.Save();
        // The quotes in AddressLine and the ampersand and angle brackets in BottomText appear as
        // XML entities. CompanyName, which the defaults leave out, is now written between
        // ComboSize and ConfirmExit.
        QCOMPARE(fileLines(),
                 QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<data PropFormat=\"node\">\n"
                     "  <TProgramOptions>\n"
                     "    <AddressLine>&quot;12 Main St, Suite 5&quot;,Springfield</AddressLine>\n"
                     "    <AutoStop>1</AutoStop>\n"
                     "    <AutoStopTime>17:30:00.000</AutoStopTime>\n"
                     "    <BackupLocation>/srv/backups/</BackupLocation>\n"
                     "    <BackupOnExit>1</BackupOnExit>\n"
                     "    <BlankWhenZero>1</BlankWhenZero>\n"
                     "    <BottomText>Café &amp; &lt;Co&gt;</BottomText>\n"
                     "    <CheckUpdates>0</CheckUpdates>\n"
                     "    <ComboSize>12</ComboSize>\n"
                     "    <CompanyName>Acme</CompanyName>\n"
                     "    <ConfirmExit>1</ConfirmExit>\n"
                     "    <DataLocation>/srv/data/</DataLocation>\n"
                     "    <DefaultDuration>1899-12-31T13:00:00.000</DefaultDuration>\n"
                     "    <DefaultRate>1.5</DefaultRate>\n"
                     "    <ForceBackupBeforeDelete>1</ForceBackupBeforeDelete>\n"
                     "    <AutoHideProjects>1</AutoHideProjects>\n"
                     "    <LoadProjects>ALL</LoadProjects>\n"
                     "    <LogoFileName>/srv/logo.jpg</LogoFileName>\n"
                     "    <NotesReminder>1</NotesReminder>\n"
                     "    <ReportLocation>/srv/reports/</ReportLocation>\n"
                     "    <ShowErrorSummary>1</ShowErrorSummary>\n"
                     "    <ShowTips>0</ShowTips>\n"
                     "    <InvoiceNumberPattern>INV-{YY}{NNN}</InvoiceNumberPattern>\n"
                     "    <InvoiceTaxRate>7.7</InvoiceTaxRate>\n"
                     "    <InvoiceTermsDays>30</InvoiceTermsDays>\n"
                     "    <SearchIgnoresCase>1</SearchIgnoresCase>\n"
                     "    <DashboardFirst>1</DashboardFirst>\n"
                     "    <LedClockAlways>1</LedClockAlways>\n"
                     "  </TProgramOptions>\n"
                     "</data>\n")
                     .split(QLatin1Char('\n')));
    }

    // Saving what was loaded gives the same file: every written value came back,
    // and every omitted one came back empty or zero rather than as its default.
    void aSavedFileReadsBackExactly_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed values") << true;
        QTest::newRow("cleared values") << false;
    }

    void aSavedFileReadsBackExactly() {
        QFETCH(bool, changed);
        TestProgramFolder folder(false);
        TProgramOptions o;
        if (changed)
            changeEverything(o);
        // Whether or not everything was changed first, these three get values that Save leaves out
        // of the file.
        o.BottomText.clear();
        o.AutoStopTime = 0;
        o.DefaultRate = 0;
        o.Save();
        const QString saved = fileText();
        QVERIFY(!saved.contains(QLatin1String("BottomText")));
        QVERIFY(!saved.contains(QLatin1String("AutoStopTime")));
        QVERIFY(!saved.contains(QLatin1String("DefaultRate")));

        // Omitted values must load as empty and zero, not as the default bottom text and 0.75.
        // Otherwise saving again would add them back.
        const TProgramOptions loaded;
        QCOMPARE(loaded.BottomText, QString());
        QCOMPARE(loaded.AutoStopTime, 0.0);
        QCOMPARE(loaded.DefaultDuration, o.DefaultDuration);
        // Saving what was loaded must reproduce the first file exactly.
        loaded.Save();
        QCOMPARE(fileText(), saved);
    }

    void dateTimesAreWrittenInTheirShortestForm_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The value counts days, so 0.75 is 18 hours and is shown as a time alone.
        QTest::newRow("time") << 0.75 << "18:00:00.000";
        QTest::newRow("fifteen minutes") << 1.0 / 96 << "00:15:00.000";
        // 43200123 milliseconds out of the 86400000 in a day is twelve hours and 123 milliseconds.
        QTest::newRow("milliseconds") << (43200000.0 + 123) / 86400000 << "12:00:00.123";
        // A value of a day or more takes a date, with whole days counted from a day zero. So 1.25
        // is the day after day zero at 06:00, and 2.0, with no time left over, is written as a
        // date alone.
        QTest::newRow("days and time") << 1.25 << "1899-12-31T06:00:00.000";
        QTest::newRow("whole days") << 2.0 << "1900-01-01";
    }

    void dateTimesAreWrittenInTheirShortestForm() {
        QFETCH(double, value);
        QFETCH(QString, text);
        TestProgramFolder folder(false);
        TProgramOptions o;
        o.DefaultDuration = value;
        o.Save();
        QVERIFY(fileText().contains(QStringLiteral("<DefaultDuration>%1</").arg(text)));
        // Reading the file again must give back the exact double, so no part of the value may be
        // lost in the text.
        QCOMPARE(TProgramOptions().DefaultDuration, value);
    }

    // What a file that was not written by Save gives.
    void readingAFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("damaged");
        // Defaults have no company, ComboSize 8, CheckUpdates on, the default bottom text and 0.75
        // for AutoStopTime. The reset values have the company from the file, ComboSize still 8,
        // CheckUpdates off, no bottom text and 0.
        const QString defaults = QStringLiteral("|8|1|Printed with Quorvane Time Tracker Pro|0.75");
        const QString reset = QStringLiteral("Acme|8|0||0");
        // A readable file replaces every value, so the values it lacks are reset rather than left
        // at their defaults.
        QTest::newRow("missing elements are reset")
            << QByteArray("<data PropFormat=\"node\"><TProgramOptions>"
                          "<CompanyName>Acme</CompanyName></TProgramOptions></data>")
            << reset << false;
        // Without a PropFormat attribute the file is still read as elements, and the unknown
        // element is ignored.
        QTest::newRow("no format given")
            << QByteArray("<data><TProgramOptions><CompanyName>Acme</CompanyName>"
                          "<Unknown>x</Unknown></TProgramOptions></data>")
            << reset << false;
        // In the attribute format the values are attributes of the options element.
        QTest::newRow("attribute format")
            << QByteArray(
                   "<data PropFormat=\"attr\"><TProgramOptions CompanyName=\"Acme\"/></data>")
            << reset << false;
        // Only files that cannot be read keep the defaults and are marked as damaged.
        QTest::newRow("not XML") << QByteArray("<data><TProgramOptions><CompanyName>Acme</Comp")
                                 << defaults << true;
        QTest::newRow("no options element")
            << QByteArray("<data PropFormat=\"node\"><Other><CompanyName>Acme</CompanyName>"
                          "</Other></data>")
            << defaults << true;
        QTest::newRow("empty file") << QByteArray() << defaults << true;
    }

    // A file that cannot be read is kept aside under a name of its own, so that
    // no Save writes the defaults over the person's settings.
    void readingAFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, summary);
        QFETCH(bool, damaged);
        TestProgramFolder folder(false);
        // The clock is fixed so that the name of the kept file can be predicted. It is set back to
        // system time straight after loading, before any QCOMPARE can end the test early.
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        writeFile(content);
        const TProgramOptions o;
        Clock::useSystemTime();
        QCOMPARE(TestProgramOptions::summary(o), summary);
        // The kept name is the file name plus ".damaged-" and the fixed time as digits from year
        // down to second. A readable file gives an empty name.
        QCOMPARE(o.DamagedFileKeptAs,
                 damaged ? TProgramOptions::FileName() + QStringLiteral(".damaged-20261213090000")
                         : QString());
        // The bytes must be unchanged: a damaged file under its new name, a readable one under its
        // own.
        QFile kept(damaged ? o.DamagedFileKeptAs : TProgramOptions::FileName());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content); // replaced only by the next Save
    }

    void aValueThatCannotBeConvertedFailsTheLoad_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "ComboSize"
                                 << "eight";
        QTest::newRow("Boolean") << "AutoStop"
                                 << "yes";
        // A comma is not accepted as a decimal separator when reading.
        QTest::newRow("number") << "DefaultRate"
                                << "1,5";
        // Both read as numbers, and a tax rate of either would be billed.
        QTest::newRow("not a number") << "InvoiceTaxRate"
                                      << "nan";
        QTest::newRow("infinite") << "InvoiceTaxRate"
                                  << "inf";
        QTest::newRow("time") << "AutoStopTime"
                              << "6pm";
        // An hour of 25 lies outside a day's range.
        QTest::newRow("hour out of range") << "DefaultDuration"
                                           << "25:00:00.000";
        // A date followed by a T with no time after it is rejected as well.
        QTest::newRow("date without time") << "DefaultDuration"
                                           << "1900-01-01T";
    }

    void aValueThatCannotBeConvertedFailsTheLoad() {
        QFETCH(QString, element);
        QFETCH(QString, text);
        TestProgramFolder folder(false);
        // The object is made before the bad file is written, so its own construction succeeds and
        // only the explicit Load meets the bad value.
        TProgramOptions o;
        writeFile(QStringLiteral("<data><TProgramOptions><CompanyName>New</CompanyName>"
                                 "<%1>%2</%1></TProgramOptions></data>")
                      .arg(element, text)
                      .toUtf8());
        try {
            o.Load();
            QFAIL("no error");
        } catch (const EConvertError& e) {
            // The message must name both the element and its text so that the bad value can be
            // found.
            QVERIFY2(e.message().contains(element) && e.message().contains(text),
                     qPrintable(e.message()));
        }
        // The file names a company, yet CompanyName stays empty, so values read before the failure
        // are not applied.
        QCOMPARE(o.CompanyName, QString()); // nothing was taken from the bad file
        // The constructor loads the file as well, so it throws the same error.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TProgramOptions());
    }

    void aFailedSaveIsReportedAndKeepsTheFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        SetProgramFolder(device.path());
        TProgramOptions o;
        // For each version the callback sets a new company name and saves. It returns an empty
        // text on success, the error message when that message names the file, and a fixed text
        // when it does not.
        device.checkSaveKeepsOldFile(TProgramOptions::FileName(), [&](int version) {
            o.CompanyName = QStringLiteral("Company %1").arg(version);
            try {
                o.Save();
                return QString();
            } catch (const EWriteError& e) {
                return e.message().contains(TProgramOptions::FileName())
                           ? e.message()
                           : QStringLiteral("the message names no file");
            }
        });
        // The file read afterwards still holds the version 1 name, so no later save replaced it.
        QCOMPARE(TProgramOptions().CompanyName, QStringLiteral("Company 1"));

        // A folder that cannot be made: a file holds its parent's name.
        TestProgramFolder folder(false);
        QFile file(folder.path() + QStringLiteral("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The folder would have to be made below a plain file, which cannot be done, so
        // constructing the options throws EWriteError.
        SetProgramFolder(folder.path() + QStringLiteral("file/no/such/folder/"));
        QVERIFY_THROWS_EXCEPTION(EWriteError, TProgramOptions());
    }
};

QTEST_GUILESS_MAIN(TestProgramOptions)
#include "tst_programoptions.moc"
