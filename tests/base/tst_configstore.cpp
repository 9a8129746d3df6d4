/*
 * Tests TConfigStore, which keeps values by section and name in an XML file, and TWindowPlacement,
 * which saves a window's place into such a store and restores it fitted to a screen. Each test
 * works on one file in a temporary folder, and init deletes that file first, so every test starts
 * without it. A store reads the file when it is constructed and writes only on Save. Save returns
 * false, or fills an error text, when writing fails. The placement tests check a round trip
 * through the file and also the FitInto rules with fixed sizes.
 */
#include "app/TWindowPlacement.h"
#include "base/TConfigStore.h"
#include "support/FullDevice.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestConfigStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file() const { return m_dir.filePath(QStringLiteral("mainform.xml")); }

    void writeFile(const QByteArray& text) {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    // Runs before each test, so a file left by an earlier test never reaches the next one.
    void init() { QFile::remove(file()); }

    // The layout of the file: root values, then one element per section; words for Booleans.
    void savedText() {
        TConfigStore store(file());
        store.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Left"), 40);
        // An empty section name puts the value straight under the root, and the expected text
        // shows such values written before any section element.
        store.WriteInteger(QString(), QStringLiteral("splitter"), 250);
        store.WriteBool(QStringLiteral("MainForm"), QStringLiteral("Maximized"), false);
        QVERIFY(store.Save());
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<Configuration>\n"
                                         "    <splitter>250</splitter>\n"
                                         "    <MainForm>\n"
                                         "        <Left>40</Left>\n"
                                         "        <Maximized>FALSE</Maximized>\n"
                                         "    </MainForm>\n"
                                         "</Configuration>\n"));
    }

    // The timer page and the main window share the file: each keeps the other's values.
    void keepsOtherValues() {
        // Each store loads the file when it is made, so window below starts with timerPage's
        // splitter value and writes it back along with its own.
        TConfigStore timerPage(file());
        timerPage.WriteInteger(QString(), QStringLiteral("splitter"), 180);
        QVERIFY(timerPage.Save());
        TConfigStore window(file());
        window.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Top"), 12);
        QVERIFY(window.Save());

        const TConfigStore reread(file());
        QCOMPARE(reread.ReadInteger(QString(), QStringLiteral("splitter")), 180);
        QCOMPARE(reread.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("Top")), 12);
        // The same name under another section is a different value: splitter exists only at the
        // root.
        QCOMPARE(reread.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("splitter")),
                 std::nullopt);
    }

    void readValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<std::optional<bool>>("asBool");
        QTest::addColumn<std::optional<int>>("asInteger");
        // Boolean words are matched without regard to case: TRUE, yes and Y read as true, False,
        // NO and n read as false, and none of them reads as an integer.
        QTest::newRow("TRUE") << QByteArray("TRUE") << std::optional(true) << std::optional<int>();
        QTest::newRow("yes") << QByteArray("yes") << std::optional(true) << std::optional<int>();
        QTest::newRow("Y") << QByteArray("Y") << std::optional(true) << std::optional<int>();
        QTest::newRow("False") << QByteArray("False") << std::optional(false)
                               << std::optional<int>();
        QTest::newRow("NO") << QByteArray("NO") << std::optional(false) << std::optional<int>();
        QTest::newRow("n") << QByteArray("n") << std::optional(false) << std::optional<int>();
        // A number is not taken as a Boolean, and an unknown word reads as neither.
        QTest::newRow("number") << QByteArray("-12") << std::optional<bool>() << std::optional(-12);
        QTest::newRow("other word")
            << QByteArray("maybe") << std::optional<bool>() << std::optional<int>();
    }
    void readValues() {
        QFETCH(QByteArray, value);
        QFETCH(std::optional<bool>, asBool);
        QFETCH(std::optional<int>, asInteger);
        writeFile("<?xml version=\"1.0\"?><Configuration><MainForm><V>" + value +
                  "</V></MainForm></Configuration>");
        const TConfigStore store(file());
        QCOMPARE(store.ReadBool(QStringLiteral("MainForm"), QStringLiteral("V")), asBool);
        QCOMPARE(store.ReadInteger(QStringLiteral("MainForm"), QStringLiteral("V")), asInteger);
    }

    // A damaged or foreign file reads as empty; it is replaced by the next save.
    void unreadableFile_data() {
        QTest::addColumn<QByteArray>("text");
        // The closing root tag is missing, so the text is not well-formed XML.
        QTest::newRow("not XML") << QByteArray("<Configuration><splitter>1</splitter>");
        QTest::newRow("other root") << QByteArray("<data><splitter>1</splitter></data>");
    }
    void unreadableFile() {
        QFETCH(QByteArray, text);
        writeFile(text);
        TConfigStore store(file());
        // Nothing is read from such a file, and the save that follows writes a fresh file that the
        // next store can read.
        QCOMPARE(store.ReadInteger(QString(), QStringLiteral("splitter")), std::nullopt);
        store.WriteInteger(QString(), QStringLiteral("splitter"), 2);
        QVERIFY(store.Save());
        QCOMPARE(TConfigStore(file()).ReadInteger(QString(), QStringLiteral("splitter")), 2);
    }

    void failedSaveKeepsNothingWrong() {
        // A path below a plain file cannot be written to, whoever runs the test.
        writeFile("<Configuration/>");
        // The parent of this path is the plain file just written, so Save must fail and that file
        // must keep its exact bytes.
        TConfigStore store(file() + QStringLiteral("/mainform.xml"));
        store.WriteInteger(QString(), QStringLiteral("splitter"), 3);
        QVERIFY(!store.Save());
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<Configuration/>"));
    }

    void fullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString path = device.path() + QStringLiteral("mainform.xml");
        // The callback builds a new store for each version and returns the error text Save
        // reports, empty when it reports none.
        device.checkSaveKeepsOldFile(path, [&](int version) {
            TConfigStore store(path);
            store.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Left"), version);
            QString error;
            store.Save(&error);
            return error;
        });
    }

    void placementRoundTrip_data() {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximized") << true;
    }
    void placementRoundTrip() {
        QFETCH(bool, maximized);
        const QRect place(30, 40, 420, 300);
        {
            QWidget window;
            window.setGeometry(place);
            if (maximized)
                window.setWindowState(Qt::WindowMaximized);
            TConfigStore store(file());
            TWindowPlacement::Save(window, store, QStringLiteral("MainForm"));
            QVERIFY(store.Save());
        }
        QWidget window;
        // The saved size of 420 by 300 is above this minimum, so the minimum does not alter the
        // expected place.
        window.setMinimumSize(200, 150);
        TWindowPlacement::Restore(window, TConfigStore(file()), QStringLiteral("MainForm"));
        QCOMPARE(window.isMaximized(), maximized);
        // normalGeometry is compared, so a maximized window must still come back with the place it
        // had before it was maximized.
        QCOMPARE(window.normalGeometry(), place);
    }

    // A place left on a monitor that is gone must not open the window off screen.
    void placementOffScreenIsCentred() {
        TConfigStore store(file());
        // Left and Top of 9000 lie far beyond any usual screen. The test expects the saved size to
        // be kept and the window to be centred on the primary screen's available area.
        for (auto [name, value] :
             {std::pair{"Left", 9000}, {"Top", 9000}, {"Width", 300}, {"Height", 200}})
            store.WriteInteger(QStringLiteral("MainForm"), QLatin1String(name), value);
        QWidget window;
        TWindowPlacement::Restore(window, store, QStringLiteral("MainForm"));
        QCOMPARE(window.geometry().size(), QSize(300, 200));
        QCOMPARE(window.geometry().center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    void placementFitsTheScreen_data() {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("opened");
        // Every row is fitted into a 1366 by 768 area with a minimum size of 200 by 150.
        const QRect area(0, 0, 1366, 768);
        QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << QRect(100, 50, 800, 600);
        // 300 + 600 = 900 passes the bottom at 768, so the window moves up to 768 - 600 = 168 and
        // keeps its size.
        QTest::newRow("past the bottom moves up")
            << QRect(100, 300, 800, 600) << QRect(100, 168, 800, 600);
        // A left edge at -50 moves to 0, the area's left edge.
        QTest::newRow("past the left moves right")
            << QRect(-50, 50, 800, 600) << QRect(0, 50, 800, 600);
        // A top of 5 leaves no room above for the title bar, and the expected top is 40.
        QTest::newRow("title bar above the screen moves down")
            << QRect(100, 5, 800, 600) << QRect(100, 40, 800, 600);
        // A height of 765 would need a top of at most 3 to fit in 768, which is less than the 40
        // the row above keeps clear. The default place for the minimum size is therefore expected.
        QTest::newRow("no room for the title bar opens as the first time")
            << QRect(105, 67, 1190, 765) << TWindowPlacement::DefaultPlace(QSize(200, 150), area);
    }
    void placementFitsTheScreen() {
        QFETCH(QRect, saved);
        QFETCH(QRect, opened);
        const QRect fitted =
            TWindowPlacement::FitInto(saved, QSize(200, 150), QRect(0, 0, 1366, 768));
        QCOMPARE(fitted, opened);
        // In every case the result must lie wholly inside the area.
        QVERIFY(QRect(0, 0, 1366, 768).contains(fitted));
    }

    void incompletePlacementChangesNothing() {
        TConfigStore store(file());
        store.WriteInteger(QStringLiteral("MainForm"), QStringLiteral("Left"), 5);
        QWidget window;
        window.setGeometry(10, 10, 100, 100);
        // With only Left stored the place is incomplete, so Restore must leave the window's
        // geometry as it was.
        TWindowPlacement::Restore(window, store, QStringLiteral("MainForm"));
        QCOMPARE(window.geometry(), QRect(10, 10, 100, 100));
    }
};

QTEST_MAIN(TestConfigStore)
#include "tst_configstore.moc"
