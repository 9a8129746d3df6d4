/*
 * Feeds fixed bytes through TextLines and CsvTokenizer from in-memory QBuffers and compares the
 * results. It checks the lines or records read, the encoding or separator settled on, and the
 * failure text left when reading stops. Each check is data-driven: a _data slot builds named rows,
 * and its partner slot fetches one row, pulls the reader with next() until it returns false, and
 * compares. failure(), encoding() and separator() are read only after reading has ended, while
 * recordLine() is read after each record.
 */
#include "import/CsvTokenizer.h"
#include "import/TextLines.h"

#include <QBuffer>
#include <QTest>

// Registers TextEncoding with Qt's meta-type system so it can serve as a QTest data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

namespace {

// Encodes text as UTF-16 by hand, led by its byte-order mark, so rows can hold UTF-16 input. Each
// QChar is one 16-bit unit split into a low and a high byte, so U+20AC gives AC 20 little-endian
// and 20 AC big-endian. A character above the basic plane is two surrogate QChars and so is
// written as two units.
QByteArray utf16(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// Everything one pass of TextLines yields: the lines in order, the failure text (empty for the
// rows that expect none), and the encoding the reader reports at the end.
struct Lines {
    QStringList lines;
    QString failure;
    TextEncoding encoding = TextEncoding::Detect;
};

// Reads bytes to the end, with forced naming an encoding or Detect to let the reader choose. bytes
// is taken by value because QBuffer points at a QByteArray, and this copy lives until the function
// returns. failure and encoding are read after next() has returned false, so they describe where
// reading stopped.
Lines readLines(QByteArray bytes, TextEncoding forced) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLines text(buffer, forced);
    Lines read;
    QString line;
    // Lines read before a failure are kept; failing rows expect the lines in front of the bad one.
    while (text.next(&line))
        read.lines += line;
    read.failure = text.failure();
    read.encoding = text.encoding();
    return read;
}

} // namespace

// The line reader and the CSV records on it: encodings, line breaks, quotes,
// and the bounds that keep a hostile file from filling the memory.
class TestImportText : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the input bytes, the encoding forced or Detect, the lines expected, the
    // encoding reported and the failure text, which is empty when there is none. ue mixes a
    // Latin-1 letter with the euro sign, which exercises two- and three-byte UTF-8 sequences and a
    // UTF-16 unit above 0xFF.
    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("forced");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("failure");
        const auto detect = TextEncoding::Detect;
        const QString ue = QStringLiteral("M\u00FCller \u20AC");
        QTest::newRow("UTF-8 without mark")
            << (ue + QStringLiteral("\nb\n")).toUtf8() << detect
            << QStringList{ue, QStringLiteral("b")} << TextEncoding::Utf8 << QString();
        // The mark is consumed and does not appear as a first character, CR LF ends a line just as
        // LF does, and a last line without a break is still returned.
        QTest::newRow("UTF-8 with mark, CRLF, no last break")
            << QByteArray("\xEF\xBB\xBF") + (ue + QStringLiteral("\r\nb")).toUtf8() << detect
            << QStringList{ue, QStringLiteral("b")} << TextEncoding::Utf8 << QString();
        // The byte-order mark alone selects UTF-16 and its byte order, and both CR LF and LF end
        // lines.
        QTest::newRow("UTF-16LE by its mark")
            << utf16(ue + QStringLiteral("\r\nb\r\n"), true) << detect
            << QStringList{ue, QStringLiteral("b")} << TextEncoding::Utf16LE << QString();
        QTest::newRow("UTF-16BE by its mark")
            << utf16(ue + QStringLiteral("\nb"), false) << detect
            << QStringList{ue, QStringLiteral("b")} << TextEncoding::Utf16BE << QString();
        // U+0A05 U+0100 is 05 0A 00 01: a line break's bytes, but astride two letters.
        QTest::newRow("UTF-16LE break found only on whole letters")
            << utf16(QStringLiteral("\u0A05\u0100\nb"), true) << detect
            << QStringList{QStringLiteral("\u0A05\u0100"), QStringLiteral("b")}
            << TextEncoding::Utf16LE << QString();
        // Byte E9 followed by a space is not valid UTF-8, so detection settles on Windows-1252.
        // Bytes 80, 93 and 94 then come out as the euro sign and curly quotes.
        QTest::newRow("Windows-1252 where UTF-8 cannot be")
            << QByteArray("Caf\xE9 \x80 \x93q\x94\n") << detect
            << QStringList{QStringLiteral("Caf\u00E9 \u20AC \u201Cq\u201D")}
            << TextEncoding::Windows1252 << QString();
        QTest::newRow("Windows-1252 after ASCII lines")
            << QByteArray("a,b\nM\xFCller\n") << detect
            << QStringList{QStringLiteral("a,b"), QStringLiteral("M\u00FCller")}
            << TextEncoding::Windows1252 << QString();
        // Forcing Windows-1252 turns detection off, so the UTF-8 pair C3 BC becomes two characters
        // instead of one.
        QTest::newRow("Windows-1252 chosen for UTF-8 bytes")
            << QByteArray("M\xC3\xBC") << TextEncoding::Windows1252
            << QStringList{QStringLiteral("M\u00C3\u00BC")} << TextEncoding::Windows1252
            << QString();
        QTest::newRow("bad bytes after UTF-8 letters")
            << QByteArray("M\xC3\xBCller\nM\xFCller\n") << detect
            << QStringList{QStringLiteral("M\u00FCller")} << TextEncoding::Utf8
            << QStringLiteral("Line 2 is not valid UTF-8 text; choose the file's encoding.");
        // With UTF-8 forced, a multi-byte sequence cut off by the end of the input fails on its
        // own line.
        QTest::newRow("UTF-8 cut inside a letter at the end")
            << QByteArray("ok\nM\xC3") << TextEncoding::Utf8 << QStringList{QStringLiteral("ok")}
            << TextEncoding::Utf8
            << QStringLiteral("Line 2 is not valid UTF-8 text; choose the file's encoding.");
        // No bytes give no lines and no failure, and UTF-8 is reported as the encoding.
        QTest::newRow("empty file")
            << QByteArray() << detect << QStringList() << TextEncoding::Utf8 << QString();
        // An empty line between two breaks comes back as an empty string and is not skipped.
        QTest::newRow("blank lines kept")
            << QByteArray("a\n\nb\n") << detect
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}
            << TextEncoding::Utf8 << QString();
        // A 10 MiB second line stops reading with the size failure, so the line after it is never
        // reached.
        QTest::newRow("a line of 10 MiB")
            << QByteArray("ok\n") + QByteArray(10 * 1024 * 1024, 'x') + QByteArray("\nnext\n")
            << detect << QStringList{QStringLiteral("ok")} << TextEncoding::Utf8
            << QStringLiteral("Line 2 is longer than 1 MiB; this is not a file of time entries.");
        // A line of exactly MaxLineBytes is accepted, so only longer lines trip the bound; the 10
        // MiB row lies on the other side of it.
        const QByteArray justShort(TextLines::MaxLineBytes, 'y');
        QTest::newRow("a line of just 1 MiB")
            << justShort + QByteArray("\nz") << detect
            << QStringList{QString::fromLatin1(justShort), QStringLiteral("z")}
            << TextEncoding::Utf8 << QString();
    }
    // The failure is compared first, so a broken row reports the reader's message before any
    // difference in the lines.
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, forced);
        QFETCH(QStringList, lines);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, failure);
        const Lines read = readLines(bytes, forced);
        QCOMPARE(read.failure, failure);
        QCOMPARE(read.lines, lines);
        QCOMPARE(read.encoding, encoding);
    }

    // Each record with the line it begins on: "2: a|b".
    void records_data() {
        // The separator column holds the separator to use, or a null QChar to ask for detection.
        // separatorUsed is what separator() reports after reading.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QChar>("separatorUsed");
        QTest::addColumn<QString>("failure");
        // A default-constructed QChar is null and stands for detecting the separator.
        const QChar detect;
        const QChar comma = QLatin1Char(','), semicolon = QLatin1Char(';');
        QTest::newRow("plain") << QStringLiteral("a,b,c\n1,2,3\n") << detect
                               << QStringList{QStringLiteral("1: a|b|c"),
                                              QStringLiteral("2: 1|2|3")}
                               << comma << QString();
        QTest::newRow("quoted separator and doubled quotes")
            << QStringLiteral("\"a,b\",\"say \"\"hi\"\"\",\"\"\n") << detect
            << QStringList{QStringLiteral("1: a,b|say \"hi\"|")} << comma << QString();
        QTest::newRow("quoted line breaks keep the first line")
            << QStringLiteral("h1,h2\r\n\"two\r\nlines\",x\r\n\"three\n\nlines\",y\r\nlast,z")
            << detect
            << QStringList{QStringLiteral("1: h1|h2"), QStringLiteral("2: two\nlines|x"),
                           QStringLiteral("4: three\n\nlines|y"), QStringLiteral("7: last|z")}
            << comma << QString();
        QTest::newRow("semicolons found in the first line")
            << QStringLiteral("a;\"b,c\";d\n1,5;2;3\n") << detect
            << QStringList{QStringLiteral("1: a|b,c|d"), QStringLiteral("2: 1,5|2|3")} << semicolon
            << QString();
        QTest::newRow("tabs found in the first line")
            << QStringLiteral("a\tb,c\td\n1\t2\t3\n") << detect
            << QStringList{QStringLiteral("1: a|b,c|d"), QStringLiteral("2: 1|2|3")}
            << QChar(QLatin1Char('\t')) << QString();
        // A given separator is used as it is, with no detection, even though semicolons appear as
        // well.
        QTest::newRow("separator given")
            << QStringLiteral("a;b,c;d\n") << comma << QStringList{QStringLiteral("1: a;b|c;d")}
            << comma << QString();
        QTest::newRow("blank lines are no records, empty fields are")
            << QStringLiteral("a,b\n\n  \n,\n") << detect
            << QStringList{QStringLiteral("1: a|b"), QStringLiteral("4: |")} << comma << QString();
        // A quote that does not open a field is kept as an ordinary character.
        QTest::newRow("a quote inside an unquoted field stands")
            << QStringLiteral("5\" disk,b\n") << detect
            << QStringList{QStringLiteral("1: 5\" disk|b")} << comma << QString();
        QTest::newRow("a quote left open")
            << QStringLiteral("a,b\n1,2\n3,\"open\n4,5\n") << detect
            << QStringList{QStringLiteral("1: a|b"), QStringLiteral("2: 1|2")} << comma
            << QStringLiteral("The quote opened on line 3 is never closed.");
        QTest::newRow("a quote left open on a later line of the record")
            << QStringLiteral("\"a\nb\",\"c\nd") << detect << QStringList() << comma
            << QStringLiteral("The quote opened on line 2 is never closed.");
        // Three lines of 400 KiB each exceed 1 MiB together, while each stays under the line
        // bound, so only the record bound can trip.
        const QString third(400 * 1024, QLatin1Char('x'));
        // An open quote is given up once it has gathered more than 1 MiB, and no record is
        // returned, not even the c,d after it.
        QTest::newRow("a quote left open over 1 MiB")
            << QStringLiteral("a,\"b\n") + third + QStringLiteral("\n") + third +
                   QStringLiteral("\n") + third + QStringLiteral("\nc,d\n")
            << detect << QStringList() << comma
            << QStringLiteral("The quote opened on line 1 is not closed within 1 MiB.");
        // The same size inside a quote that does close: the record is refused by its length and
        // named by the line it began on, after record 1 has been returned.
        QTest::newRow("a closed record over 1 MiB")
            << QStringLiteral("a,b\n\"") + third + QStringLiteral("\n") + third +
                   QStringLiteral("\n") + third + QStringLiteral("\",c\n")
            << detect << QStringList{QStringLiteral("1: a|b")} << comma
            << QStringLiteral("The record that begins on line 2 is longer than 1 MiB.");
    }
    // The text is encoded as UTF-8 and read through TextLines without a forced encoding, so these
    // rows test the tokenizer. recordLine() is read after each next() and gives the line on which
    // that record began.
    void records() {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QStringList, records);
        QFETCH(QChar, separatorUsed);
        QFETCH(QString, failure);
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TextLines lines(buffer);
        CsvTokenizer tokenizer(lines, separator);
        QStringList read;
        QStringList fields;
        while (tokenizer.next(&fields))
            read += QStringLiteral("%1: %2")
                        .arg(tokenizer.recordLine())
                        .arg(fields.join(QLatin1Char('|')));
        QCOMPARE(tokenizer.failure(), failure);
        QCOMPARE(read, records);
        QCOMPARE(tokenizer.separator(), separatorUsed);
    }
};

// Builds a main that runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestImportText)
#include "tst_importtext.moc"
