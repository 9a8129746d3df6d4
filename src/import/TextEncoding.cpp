/*
 * Turns raw file bytes into text in the encodings the importers accept. It finds an encoding from
 * a byte order mark and decodes a whole block as UTF-8 or UTF-16, failing on a bad sequence.
 * Windows-1252 is mapped byte by byte and never fails. It also gives each encoding a display name
 * for messages.
 */
#include "import/TextEncoding.h"

#include <QStringDecoder>

namespace TextEncodings {

// The UTF-8 mark is three bytes and is checked first. The two UTF-16 marks are two bytes each and
// differ in byte order, so at most one of the three can match.
TextEncoding fromByteOrderMark(const QByteArray& start, int* markLength) {
    const auto starts = [&](const char* mark, int length) {
        return start.size() >= length && memcmp(start.constData(), mark, length) == 0;
    };
    TextEncoding found = TextEncoding::Detect;
    int length = 0;
    if (starts("\xEF\xBB\xBF", 3)) {
        found = TextEncoding::Utf8;
        length = 3;
    } else if (starts("\xFF\xFE", 2)) {
        found = TextEncoding::Utf16LE;
        length = 2;
    } else if (starts("\xFE\xFF", 2)) {
        found = TextEncoding::Utf16BE;
        length = 2;
    }
    // markLength may be null when the caller only wants the encoding.
    if (markLength)
        *markLength = length;
    return found;
}

// Gives one character per byte, so the text is exactly as long as the byte array. Bytes below 0x80
// and from 0xA0 up keep their own value as the code point. Only the 32 bytes in between are looked
// up in the table.
QString fromWindows1252(const QByteArray& bytes) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned: kept as their Latin-1 controls.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Left uninitialized because the loop below writes every one of its slots.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(char16_t(byte));
    }
    return text;
}

namespace {

// Decodes the whole block in one call. ConvertInitialBom keeps a leading mark as a character
// instead of dropping it; TextLines has already removed the file's own mark.
bool decodeWhole(const QByteArray& bytes, QStringConverter::Encoding encoding, QString* text) {
    // Stateless: a sequence cut at the end counts as an error, not as held back.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    *text = decoder.decode(bytes);
    // An odd byte count is refused for UTF-16 even when the decoder reports no error. UTF-8 has no
    // such length rule.
    return !decoder.hasError() && (encoding == QStringConverter::Utf8 || bytes.size() % 2 == 0);
}

} // namespace

bool fromUtf8(const QByteArray& bytes, QString* text) {
    return decodeWhole(bytes, QStringConverter::Utf8, text);
}

// Any encoding other than Utf16BE is decoded as little-endian.
bool fromUtf16(const QByteArray& bytes, TextEncoding encoding, QString* text) {
    return decodeWhole(bytes,
                       encoding == TextEncoding::Utf16BE ? QStringConverter::Utf16BE
                                                         : QStringConverter::Utf16LE,
                       text);
}

// Detect names no encoding, so it falls through to the empty string.
QString name(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextEncoding::Detect:
        break;
    }
    return QString();
}

} // namespace TextEncodings
