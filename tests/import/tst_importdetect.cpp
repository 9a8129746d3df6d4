/*
 * Checks that ImportFormatDetector::detect names a file's format from its opening bytes and leaves
 * the device where it was. detects runs each case on a QBuffer and then requires position 0.
 * leavesTheFileWhole runs detect on a buffer or a Pipe, then has a TogglCsvReader read that same
 * device, which must still yield every row from the header on.
 */
#include "ImportFixture.h"

#include "import/ImportFormatDetector.h"

#include <QStringEncoder>

// Lets ImportFormat be a column of QTest data.
Q_DECLARE_METATYPE(ImportFormat)

// The format told from a file's first bytes, and the file left where it was.
class TestImportDetect : public QObject {
    Q_OBJECT

private slots:
    void detects_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImportFormat>("format");
        QTest::newRow("Toggl") << sample(QStringLiteral("toggl.csv")) << ImportFormat::Toggl;
        // The sample is encoded as UTF-16LE with a byte-order mark, and the detector must still
        // see Toggl's columns.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("Toggl in UTF-16")
            << QByteArray(utf16.encode(QString::fromUtf8(sample(QStringLiteral("toggl.csv")))))
            << ImportFormat::Toggl;
        // Column names are matched whatever their order and letter case; a header and one row are
        // enough.
        QTest::newRow("Toggl, columns in another order and case")
            << QByteArray("duration,start TIME,Project,Start Date\n1:00:00,08:00,P,2026-11-03\n")
            << ImportFormat::Toggl;
        QTest::newRow("Clockify with semicolons")
            << sample(QStringLiteral("clockify-de.csv")) << ImportFormat::Clockify;
        QTest::newRow("Clockify with commas")
            << sample(QStringLiteral("clockify-uk.csv")) << ImportFormat::Clockify;
        // A header with no rows, whose only length column is Duration (decimal), still counts as
        // Clockify.
        QTest::newRow("Clockify with decimal hours only")
            << QByteArray("Project,Start Date,Start Time,Duration (decimal)\n")
            << ImportFormat::Clockify;
        QTest::newRow("Harvest report")
            << sample(QStringLiteral("harvest.csv")) << ImportFormat::Harvest;
        QTest::newRow("Harvest's own import layout")
            << QByteArray("Date,Client,Project,Task,Notes,Hours,First name,Last name\n")
            << ImportFormat::Harvest;
        QTest::newRow("Kimai") << sample(QStringLiteral("kimai.csv")) << ImportFormat::Kimai;
        QTest::newRow("Timewarrior")
            << sample(QStringLiteral("timew.json")) << ImportFormat::Timewarrior;
        // Blank lines and leading spaces are passed over before the opening bracket.
        QTest::newRow("Timewarrior after blank lines")
            << QByteArray("\n  \n  [{\"start\":\"20261103T081500Z\"}]")
            << ImportFormat::Timewarrior;
        QTest::newRow("KTimeTracker's calendar")
            << sample(QStringLiteral("ktimetracker.ics")) << ImportFormat::ICal;
        // BEGIN:VCALENDAR is recognised in lower case too, after a leading CRLF.
        QTest::newRow("a calendar in small letters after a blank line")
            << QByteArray("\r\nbegin:vcalendar\r\n") << ImportFormat::ICal;
        QTest::newRow("a CSV of its own layout")
            << sample(QStringLiteral("own.csv")) << ImportFormat::Csv;
        QTest::newRow("empty") << QByteArray() << ImportFormat::Unknown;
        QTest::newRow("blank lines") << QByteArray("\n\r\n  \n") << ImportFormat::Unknown;
        QTest::newRow("prose") << QByteArray("Dear Ana\nthe hours are attached\n")
                               << ImportFormat::Unknown;
        // The explicit size of 16 keeps the bytes after the first NUL, which a size-less
        // constructor would cut off.
        QTest::newRow("a picture")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << ImportFormat::Unknown;
    }
    void detects() {
        QFETCH(QByteArray, bytes);
        QFETCH(ImportFormat, format);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ImportFormatDetector::detect(buffer), format);
        // Detection reads ahead but must hand the device back at position 0.
        QCOMPARE(buffer.pos(), 0);
    }

    // After the look, the reader still gets the whole file, from a pipe too.
    void leavesTheFileWhole_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("file") << false;
        QTest::newRow("pipe") << true;
    }
    void leavesTheFileWhole() {
        QFETCH(bool, pipe);
        QByteArray bytes = sample(QStringLiteral("toggl.csv"));
        Pipe piped(bytes);
        QBuffer buffer(&bytes);
        QIODevice& device = pipe ? static_cast<QIODevice&>(piped) : buffer;
        QVERIFY(device.open(QIODevice::ReadOnly));
        QCOMPARE(ImportFormatDetector::detect(device), ImportFormat::Toggl);
        TogglCsvReader reader;
        CollectedRows collected;
        QVERIFY2(reader.read(device, collected), qPrintable(reader.failure()));
        QCOMPARE(collected.rows.size(), 2);
        QCOMPARE(collected.rows.at(1).line, 3);
    }
};

QTEST_GUILESS_MAIN(TestImportDetect)
#include "tst_importdetect.moc"
