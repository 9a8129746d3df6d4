/*
 * Tests how the program picks its folders. ProgramFolders::Choose maps hand-built FolderFacts to
 * settings, data and shared folders without touching the filesystem. FolderFacts::OfSystem reads
 * those facts from a real temporary tree. EarlierProgramFolder and LaunchersOf find a previously
 * run program folder from the link and menu entry that register-desktop.sh writes under a scratch
 * HOME.
 */
#include "platform/EarlierProgramFolder.h"
#include "platform/FolderChoice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestFolderChoice : public QObject {
    Q_OBJECT

    static FolderFacts facts(bool writable, const QString& share, const QString& configHome,
                             const QString& dataHome) {
        // Fills every field Choose reads; the program folder ends in '/', as do the expected
        // results.
        FolderFacts f;
        f.programFolder = QStringLiteral("/opt/quorvane/");
        f.programFolderWritable = writable;
        f.installedShare = share;
        f.home = QStringLiteral("/home/anna");
        f.configHome = configHome;
        f.dataHome = dataHome;
        return f;
    }

    // Creates the parent folders and an empty file, and adds the owner's execute bit so the file
    // looks like a program.
    static void touch(const QString& file) {
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

private slots:
    // Only a writable folder that is no package's keeps everything beside the
    // program; an installed one (or a copy on read-only media) uses the
    // person's XDG folders, honouring the variables when they hold an absolute path.
    void choose_data() {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("shared");
        // Results are compared as strings, so the trailing slashes matter.
        const QString program = QStringLiteral("/opt/quorvane/");
        const QString usrShare = QStringLiteral("/usr/share/quorvane/");
        const QString homeConfig = QStringLiteral("/home/anna/.config/quorvane/");
        const QString homeData = QStringLiteral("/home/anna/.local/share/quorvane/");
        const QString none;
        // In the portable rows all three folders are the program folder, whatever the XDG
        // variables hold.
        QTest::newRow("writable program folder, XDG unset")
            << true << none << none << none << true << program << program << program;
        QTest::newRow("writable program folder, XDG set")
            << true << none << "/xdg/config"
            << "/xdg/data" << true << program << program << program;
        // Read-only and not packaged: settings and data move to the home defaults, while shared
        // files stay beside the program.
        QTest::newRow("read-only program folder, XDG unset")
            << false << none << none << none << false << homeConfig << homeData << program;
        // One XDG value has a trailing slash and one has none; both yield exactly one slash before
        // the program's subfolder.
        QTest::newRow("read-only program folder, XDG set")
            << false << none << "/xdg/config/"
            << "/xdg/data" << false << "/xdg/config/quorvane/"
            << "/xdg/data/quorvane/" << program;
        QTest::newRow("installed, XDG unset")
            << false << usrShare << none << none << false << homeConfig << homeData << usrShare;
        QTest::newRow("installed, XDG set") << false << usrShare << "/xdg/config"
                                            << "/xdg/data" << false << "/xdg/config/quorvane/"
                                            << "/xdg/data/quorvane/" << usrShare;
        // Relative XDG values fall back to the same home defaults as unset ones.
        QTest::newRow("installed, XDG relative: ignored")
            << false << usrShare << "config"
            << "data" << false << homeConfig << homeData << usrShare;
        // Writable but with an installed share: the share alone rules out portable mode.
        QTest::newRow("installed, run by root who may write there")
            << true << usrShare << none << none << false << homeConfig << homeData << usrShare;
    }
    void choose() {
        QFETCH(bool, writable);
        QFETCH(QString, share);
        QFETCH(QString, configHome);
        QFETCH(QString, dataHome);
        const ProgramFolders folders =
            ProgramFolders::Choose(facts(writable, share, configHome, dataHome));
        QTEST(folders.portable, "portable");
        QTEST(folders.settings, "settings");
        QTEST(folders.data, "data");
        QTEST(folders.shared, "shared");
        QCOMPARE(folders.program, QStringLiteral("/opt/quorvane/"));
    }

    // What the OS tells: a program folder in a bin/ beside share/quorvane is a
    // package's, and one the person may not write to says so.
    void factsOfTheSystem() {
        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));
        // A fresh folder with no share beside it: no installed share, and writable.
        FolderFacts found = FolderFacts::OfSystem(bin);
        QVERIFY(found.installedShare.isEmpty());
        QVERIFY(found.programFolderWritable);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("usr/share/quorvane"))));
        // Leaves only read and search permission, taking write away.
        QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        found = FolderFacts::OfSystem(bin);
        // The share is found as <root>/usr/share/<program>/ and the program folder gets a trailing
        // slash, both from a bin path given without one.
        QCOMPARE(found.installedShare, dir.filePath(QStringLiteral("usr/share/quorvane/")));
        QCOMPARE(found.programFolder, bin + QLatin1Char('/'));
        // Root writes anywhere.
        if (::geteuid() != 0)
            QVERIFY(!found.programFolderWritable);
        // Not portable because installedShare is set, whether or not root could write.
        QVERIFY(!ProgramFolders::Choose(found).portable);
    }

    // The program folder the person ran before, as register-desktop.sh left its
    // link and menu entry, even with a name that needs the entry's escapes.
    void earlierFolder_data() {
        QTest::addColumn<QString>("kept"); // link, entry or both
        QTest::addColumn<bool>("wasRun");  // the folder holds its options
        QTest::addColumn<bool>("ourOwn");  // the folder is this program's
        QTest::addColumn<bool>("found");
        QTest::newRow("link and entry") << "both" << true << false << true;
        QTest::newRow("link only") << "link" << true << false << true;
        QTest::newRow("menu entry only") << "entry" << true << false << true;
        QTest::newRow("never run") << "both" << false << false << false;
        QTest::newRow("this program") << "both" << true << true << false;
        QTest::newRow("none") << "none" << true << false << false;
    }
    void earlierFolder() {
        QFETCH(QString, kept);
        QFETCH(bool, wasRun);
        QFETCH(bool, ourOwn);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        // The name holds quotes, $, a backtick, % and a backslash, characters a shell or a desktop
        // entry's Exec line treats specially. The trailing slash lets file names be appended
        // directly.
        const QString folder =
            dir.filePath(QStringLiteral("it's a \"build\" $HOME `x` 100% \\/bin/"));
        touch(folder + QStringLiteral("quorvane"));
        // The settings file beside the program marks it as run; the "never run" row expects no
        // folder to be found.
        if (wasRun)
            touch(folder + QStringLiteral("quorvane.xml"));
        QProcess script;
        // HOME and XDG_DATA_HOME point into the temporary folder, so the script writes its link
        // and entry there and not into the real home.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.remove(QStringLiteral("BASH_COMPLETION_USER_DIR"));
        script.setProcessEnvironment(environment);
        // The script path is the build-defined source folder string joined with the script's
        // relative path; the folder is its only argument. Its stderr is shown if it fails.
        script.start(QStringLiteral(QUORVANE_SOURCE_DIR "/scripts/register-desktop.sh"), {folder});
        QVERIFY(script.waitForFinished(60000));
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

        FolderFacts facts;
        facts.home = home;
        facts.dataHome = home + QStringLiteral("/data");
        // With ourOwn the running program's folder equals the registered one, and the row expects
        // it not to be reported.
        facts.programFolder = ourOwn ? folder : QStringLiteral("/usr/bin/");
        const QString link = home + QStringLiteral("/.local/bin/quorvane");
        const QString entry = home + QStringLiteral("/data/applications/quorvane.desktop");
        // Removing the link or the entry after the script ran stands for one of them having been
        // lost.
        if (kept == QLatin1String("entry") || kept == QLatin1String("none"))
            QVERIFY(QFile::remove(link));
        if (kept == QLatin1String("link") || kept == QLatin1String("none"))
            QVERIFY(QFile::remove(entry));

        const QString earlier = EarlierProgramFolder(facts);
        QTEST(!earlier.isEmpty(), "found");
        if (earlier.isEmpty())
            return;
        // Compared exactly, with the escapes undone and the trailing slash kept.
        QCOMPARE(earlier, folder);
        QStringList launchers;
        // Expected order: link first, then entry.
        if (kept != QLatin1String("entry"))
            launchers << link;
        if (kept != QLatin1String("link"))
            launchers << entry;
        QCOMPARE(LaunchersOf(earlier, facts), launchers);
    }
};

QTEST_GUILESS_MAIN(TestFolderChoice)
#include "tst_folderchoice.moc"
