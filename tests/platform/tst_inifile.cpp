/*
 * Tests IniFile against a file in a temporary folder. It checks that a read-modify-save cycle
 * changes only the touched keys, that QSettings still reads the result, that a missing file reads
 * as empty, and that a failed save on a full device leaves the old file in place.
 */
#include "platform/IniFile.h"
#include "support/FullDevice.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The same path serves all tests; writeFile truncates it first.
    QString file() const { return m_dir.filePath(QStringLiteral("listgrid.ini")); }

    void writeFile(const QByteArray& text) {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    // A section written by one grid leaves the others as they were, and the file
    // stays one that QSettings reads as well.
    void changesOneSectionAndKeepsTheRest() {
        // The input mixes CRLF and LF and has a line without '='. The expected output shows LF
        // only, that line dropped, new keys appended at the end of their section and a new section
        // added last after a blank line.
        writeFile("[Projects]\r\nCol0=40\r\nPos0=1\r\n\r\n[Clients]\nCol0=25\nnot a value\n");
        IniFile ini(file());
        QCOMPARE(ini.Value(QStringLiteral("Clients"), QStringLiteral("Col0")),
                 QStringLiteral("25"));
        // An absent key is nullopt, not an empty string.
        QCOMPARE(ini.Value(QStringLiteral("Clients"), QStringLiteral("Col1")), std::nullopt);
        ini.SetValue(QStringLiteral("Projects"), QStringLiteral("Col0"), QStringLiteral("55"));
        ini.SetValue(QStringLiteral("Projects"), QStringLiteral("Col1"), QStringLiteral("7"));
        ini.SetValue(QStringLiteral("Timer"), QStringLiteral("Pos0"), QStringLiteral("2"));
        QString error;
        QVERIFY2(ini.Save(error), qPrintable(error));

        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Projects]\nCol0=55\nPos0=1\nCol1=7\n\n"
                                         "[Clients]\nCol0=25\n\n[Timer]\nPos0=2\n"));
        QSettings settings(file(), QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("Projects/Col1")).toInt(), 7);
        QCOMPARE(settings.value(QStringLiteral("Clients/Col0")).toInt(), 25);
        // A fresh IniFile reads the saved file back.
        QCOMPARE(IniFile(file()).Value(QStringLiteral("Timer"), QStringLiteral("Pos0")),
                 QStringLiteral("2"));
    }

    void missingFileIsEmpty() {
        // Constructing on a missing file does not fail; every lookup gives nullopt.
        const IniFile ini(m_dir.filePath(QStringLiteral("none.ini")));
        QCOMPARE(ini.Value(QStringLiteral("Projects"), QStringLiteral("Col0")), std::nullopt);
    }

    void fullDiskKeepsTheOldFile() {
        FullDevice device;
        REQUIRE_FULL_DEVICE(device);
        const QString path = device.path() + QStringLiteral("listgrid.ini");
        // The callback saves the given version into Col0 and returns the error text Save left.
        device.checkSaveKeepsOldFile(path, [&](int version) {
            IniFile ini(path);
            ini.SetValue(QStringLiteral("Projects"), QStringLiteral("Col0"),
                         QString::number(version));
            QString error;
            ini.Save(error);
            return error;
        });
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
