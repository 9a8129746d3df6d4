#pragma once

#include "import/TextEncoding.h"

#include <QCoreApplication>
#include <QIODevice>

// A file's lines, read a piece at a time whatever the file's size: memory stays
// within one line and one piece. A line longer than MaxLineBytes ends the
// reading with a failure in words; so does a line the encoding cannot hold.
class TextLines {
    Q_DECLARE_TR_FUNCTIONS(TextLines)

public:
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;

    explicit TextLines(QIODevice& device, TextEncoding encoding = TextEncoding::Detect);

    // The next line without its line break; false at the end or on a failure.
    bool next(QString* line);
    // The number of the line next() gave last, counting from 1.
    qint64 lineNumber() const { return m_lineNumber; }
    // Why next() stopped before the end; empty at the end.
    QString failure() const { return m_failure; }
    // The encoding read so far; UTF-8 while every byte was ASCII.
    TextEncoding encoding() const;

private:
    bool fill();
    qsizetype findLineBreak();
    bool decode(const QByteArray& bytes, QString* line);
    bool fail(const QString& why);

    QIODevice& m_device;
    TextEncoding m_encoding;
    bool m_started = false;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_scanned = 0;
    qint64 m_lineNumber = 0;
    QString m_failure;
};
