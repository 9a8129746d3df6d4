/*
 * Splits the lines of TextLines into CSV records. A quoted field that runs on across lines is
 * joined with '\n'. Each record is held whole up to MaxRecordChars, and the first failure sticks,
 * so every later call to next() returns false.
 */
#include "import/CsvTokenizer.h"

CsvTokenizer::CsvTokenizer(TextLines& lines, QChar separator)
    : m_lines(lines), m_separator(separator) {}

// A failure of the tokenizer itself comes first; otherwise the failure of the lines, if any, is
// reported.
QString CsvTokenizer::failure() const {
    return m_failure.isEmpty() ? m_lines.failure() : m_failure;
}

// Characters inside quotes are not counted. Ties keep the earlier candidate because only a
// strictly larger count wins, so a line with none of the three gives a comma. Example: "a;b,c;d"
// counts 1 comma and 2 semicolons, so the semicolon wins.
QChar CsvTokenizer::mostFrequentSeparator(const QString& line) {
    const QChar candidates[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    int counts[3] = {0, 0, 0};
    bool inQuotes = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        for (int i = 0; i < 3 && !inQuotes; ++i)
            counts[i] += c == candidates[i] ? 1 : 0;
    }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        best = counts[i] > counts[best] ? i : best;
    return candidates[best];
}

bool CsvTokenizer::next(QStringList* fields) {
    if (!m_failure.isEmpty())
        return false;
    QString line;
    // Blank lines are skipped, so recordLine is the first line that is not blank.
    do {
        if (!m_lines.next(&line))
            return false;
    } while (line.trimmed().isEmpty());
    m_recordLine = m_lines.lineNumber();
    // The separator is detected once, from the first record's first line, and then kept for the
    // whole file.
    if (m_separator.isNull())
        m_separator = mostFrequentSeparator(line);

    fields->clear();
    QString field;
    bool inQuotes = false;
    bool fieldStarted = false;
    qint64 quoteLine = m_recordLine;
    qsizetype held = 0;
    for (;;) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (inQuotes) {
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // Text after the closing quote, up to the next separator, joins the field,
                    // since fieldStarted is set: "ab"c gives abc.
                    inQuotes = false;
                }
            } else if (c == m_separator) {
                fields->append(field);
                field.clear();
                fieldStarted = false;
            } else if (c == QLatin1Char('"') && !fieldStarted) {
                inQuotes = true;
                fieldStarted = true;
                quoteLine = m_lines.lineNumber();
            } else {
                // A quote inside an unquoted field is taken as it stands.
                field += c;
                fieldStarted = true;
            }
        }
        // held counts the earlier lines of this record plus one per line break, so the bound
        // covers the record as a whole.
        if (held + line.size() > MaxRecordChars) {
            m_failure = inQuotes ? tr("The quote opened on line %1 is not closed within %2 MiB.")
                                       .arg(quoteLine)
                                       .arg(MaxRecordChars / (1024 * 1024))
                                 : tr("The record that begins on line %1 is longer than %2 MiB.")
                                       .arg(m_recordLine)
                                       .arg(MaxRecordChars / (1024 * 1024));
            return false;
        }
        if (!inQuotes)
            break;
        held += line.size() + 1;
        if (!m_lines.next(&line)) {
            // When the lines themselves failed, m_failure stays empty, so failure() reports the
            // lines' reason.
            if (m_lines.failure().isEmpty())
                m_failure = tr("The quote opened on line %1 is never closed.").arg(quoteLine);
            return false;
        }
        // The line break inside the quoted field is kept as '\n'.
        field += QLatin1Char('\n');
    }
    fields->append(field);
    return true;
}
