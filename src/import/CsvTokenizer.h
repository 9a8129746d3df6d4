#pragma once

#include "import/TextLines.h"

#include <QStringList>

// Records of comma-separated text (RFC 4180): fields in double quotes may hold
// separators, doubled quotes and line breaks. The separator is given, or taken
// from the first line: the most frequent of comma, semicolon and tab outside
// quotes. Blank lines are no records. A record, its quoted line breaks
// included, is held whole, so its size is bounded like a line's.
class CsvTokenizer {
    Q_DECLARE_TR_FUNCTIONS(CsvTokenizer)

public:
    static constexpr qsizetype MaxRecordChars = TextLines::MaxLineBytes;

    explicit CsvTokenizer(TextLines& lines, QChar separator = QChar());

    // The next record's fields; false at the end or on a failure.
    bool next(QStringList* fields);
    // The line the record next() gave last begins on.
    qint64 recordLine() const { return m_recordLine; }
    QChar separator() const { return m_separator; }
    // Why next() stopped before the end (the lines' own failure among them); empty at the end.
    QString failure() const;

private:
    static QChar mostFrequentSeparator(const QString& line);

    TextLines& m_lines;
    QChar m_separator;
    qint64 m_recordLine = 0;
    QString m_failure;
};
