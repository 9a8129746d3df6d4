#pragma once

#include <QByteArray>
#include <QString>

// The encodings other trackers' exports come in. Detect reads a byte order
// mark, else takes UTF-8 and falls back to Windows-1252 on bytes UTF-8 cannot
// hold (a spreadsheet saved "as CSV" on Windows).
enum class TextEncoding { Detect, Utf8, Utf16LE, Utf16BE, Windows1252 };

namespace TextEncodings {

// The encoding a byte order mark at the start of bytes names, and its length;
// Detect and 0 when there is none.
TextEncoding fromByteOrderMark(const QByteArray& start, int* markLength);

// Bytes 0x80 to 0x9F are Windows-1252's letters and signs, the rest Latin-1.
QString fromWindows1252(const QByteArray& bytes);

// UTF-8 text; false when the bytes are not valid UTF-8.
bool fromUtf8(const QByteArray& bytes, QString* text);

// UTF-16 in either byte order; false on an odd length or a lone surrogate.
bool fromUtf16(const QByteArray& bytes, TextEncoding encoding, QString* text);

QString name(TextEncoding encoding);

} // namespace TextEncodings
