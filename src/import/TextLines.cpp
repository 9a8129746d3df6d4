/*
 * Reads a device's lines a piece at a time. It keeps only the bytes not yet returned and scans
 * them for a line break in the current encoding. Each line is decoded when it is returned. fill()
 * adds pieces and, on the first one, removes a byte order mark. next() finds the break, cuts the
 * line and decodes it. With Detect, the encoding is settled by the first line that needs it.
 */
#include "import/TextLines.h"

namespace {

// Each read asks for at most 64 KiB, so the buffer stays within one line plus one piece.
constexpr qint64 PieceBytes = 64 * 1024;

// Tells whether a line proves anything: ASCII is valid in UTF-8 and in Windows-1252 alike.
bool isAscii(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

TextLines::TextLines(QIODevice& device, TextEncoding encoding)
    : m_device(device), m_encoding(encoding) {}

// Reports UTF-8 while still undecided, since every line so far has been valid UTF-8.
TextEncoding TextLines::encoding() const {
    return m_encoding == TextEncoding::Detect ? TextEncoding::Utf8 : m_encoding;
}

// Drops the bytes already returned before reading more. m_scanned is moved back by the same
// amount, so it still points at the same unscanned byte.
bool TextLines::fill() {
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_scanned -= m_pos;
        m_pos = 0;
    }
    const QByteArray piece = m_device.read(PieceBytes);
    // An empty read means the end of the device; the bytes already held stay for next().
    if (piece.isEmpty())
        return false;
    m_buffer += piece;
    // Only the very first piece can hold a byte order mark.
    if (!m_started) {
        m_started = true;
        int markLength = 0;
        const TextEncoding marked = TextEncodings::fromByteOrderMark(m_buffer, &markLength);
        // A mark is obeyed only when it agrees with the chosen encoding or nothing was chosen. A
        // mark that contradicts the choice stays in the bytes.
        if (marked != TextEncoding::Detect &&
            (m_encoding == TextEncoding::Detect || m_encoding == marked)) {
            m_encoding = marked;
            m_buffer.remove(0, markLength);
        }
    }
    return true;
}

// Resumes from m_scanned, so a line spread over several pieces is not scanned again from its start
// after each fill.
qsizetype TextLines::findLineBreak() {
    const bool wide = m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE;
    if (!wide) {
        // UTF-8 and Windows-1252 both use byte 0x0A only for a line break, so a plain byte search
        // is enough.
        const qsizetype at = m_buffer.indexOf('\n', m_scanned);
        m_scanned = at < 0 ? m_buffer.size() : at;
        return at;
    }
    const char first = m_encoding == TextEncoding::Utf16LE ? '\n' : '\0';
    const char second = m_encoding == TextEncoding::Utf16LE ? '\0' : '\n';
    qsizetype at = m_scanned;
    // Steps by two so that only whole UTF-16 code units are compared. Little-endian stores the
    // break as '\n' then 0, big-endian as 0 then '\n'.
    for (; at + 1 < m_buffer.size(); at += 2) {
        if (m_buffer[at] == first && m_buffer[at + 1] == second) {
            m_scanned = at;
            return at;
        }
    }
    // Stops at the unpaired last byte, if any, so the pair is checked once the next piece arrives.
    m_scanned = at;
    return -1;
}

bool TextLines::next(QString* line) {
    // After a failure, every later call returns false and failure() keeps the reason.
    if (!m_failure.isEmpty())
        return false;
    if (!m_started && m_buffer.isEmpty() && !fill())
        return false;
    qsizetype lineBreak = findLineBreak();
    while (lineBreak < 0) {
        // Checked before each further read, so a line without a break can never grow much past
        // MaxLineBytes. The number is m_lineNumber + 1 because this line has not been counted yet.
        if (m_buffer.size() - m_pos > MaxLineBytes)
            return fail(tr("Line %1 is longer than %2 MiB; this is not a file of time entries.")
                            .arg(m_lineNumber + 1)
                            .arg(MaxLineBytes / (1024 * 1024)));
        if (!fill())
            break;
        lineBreak = findLineBreak();
    }
    const qsizetype end = lineBreak < 0 ? m_buffer.size() : lineBreak;
    // Reaching the end with no bytes left ends the reading. A last line without a break is still
    // returned.
    if (lineBreak < 0 && end == m_pos)
        return false;
    const qsizetype breakBytes =
        m_encoding == TextEncoding::Utf16LE || m_encoding == TextEncoding::Utf16BE ? 2 : 1;
    const QByteArray bytes = m_buffer.mid(m_pos, end - m_pos);
    // Moves past the break bytes, one or two by encoding, so the next scan starts at the next
    // line.
    m_pos = lineBreak < 0 ? end : end + breakBytes;
    m_scanned = m_pos;
    // Counted before decoding, so a decode failure names this line.
    ++m_lineNumber;
    if (!decode(bytes, line))
        return false;
    // Drops the '\r' of a CRLF break after decoding, when it is a character in any encoding.
    if (line->endsWith(QLatin1Char('\r')))
        line->chop(1);
    return true;
}

// Decodes one line's bytes in the current encoding. With Detect, valid UTF-8 containing a
// non-ASCII byte settles UTF-8. An all-ASCII line leaves the choice open. Invalid UTF-8 switches
// to Windows-1252 for this line and every later one; lines already returned stay as they were
// read.
bool TextLines::decode(const QByteArray& bytes, QString* line) {
    switch (m_encoding) {
    case TextEncoding::Windows1252:
        *line = TextEncodings::fromWindows1252(bytes);
        return true;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        if (TextEncodings::fromUtf16(bytes, m_encoding, line))
            return true;
        break;
    case TextEncoding::Utf8:
        if (TextEncodings::fromUtf8(bytes, line))
            return true;
        break;
    case TextEncoding::Detect:
        if (TextEncodings::fromUtf8(bytes, line)) {
            if (!isAscii(bytes))
                m_encoding = TextEncoding::Utf8;
            return true;
        }
        m_encoding = TextEncoding::Windows1252;
        *line = TextEncodings::fromWindows1252(bytes);
        return true;
    }
    // Reached only when a chosen UTF-8 or UTF-16 line fails to decode; Windows-1252 and Detect
    // never get here.
    return fail(tr("Line %1 is not valid %2 text; choose the file's encoding.")
                    .arg(m_lineNumber)
                    .arg(TextEncodings::name(m_encoding)));
}

// Stores the reason and returns false, so callers can write return fail(...).
bool TextLines::fail(const QString& why) {
    m_failure = why;
    return false;
}
