/*
 * Reads a Timewarrior JSON export without holding it whole. The reader walks the text line by line
 * and character by character, tracking bracket depth and whether it is inside a string. It
 * collects the text of each element of the outer array and hands it to convert() as soon as it
 * closes. convert() parses that one interval with QJsonDocument and fills a row. It sends the row
 * to the sink, or a bad row with a reason. A bad interval is reported and skipped, while damage to
 * the array's shape ends the read with fail().
 */
#include "import/TimewarriorReader.h"

#include "import/ImportCheck.h"
#include "import/ImportValues.h"
#include "import/TextLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// 20261103T081500Z, always UTC.
QDateTime timewarriorMoment(const QString& text) {
    // Checks the fixed shape before parsing: 16 characters, 'T' at index 8 and 'Z' at index 15.
    // For 20261103T081500Z, "20261103" is read as the date and "081500" as the time.
    if (text.size() != 16 || text.at(8) != QLatin1Char('T') || text.at(15) != QLatin1Char('Z'))
        return QDateTime();
    const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(9, 6), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// Keeps the options; only their encoding is used here.
TimewarriorReader::TimewarriorReader(const ImportOptions& options) : m_options(options) {}

// Collects each interval's characters, from the brace that opens it at depth 2 to the one that
// closes it. intervalLine keeps the line it began on for rows and messages.
bool TimewarriorReader::readRows(QIODevice& file, ImportSink& sink) {
    TextLines lines(file, m_options.encoding);
    QString line;
    QString interval;
    qint64 intervalLine = 0;
    int depth = 0;
    bool begun = false;
    bool inString = false;
    bool escaped = false;
    bool ended = false;
    while (lines.next(&line)) {
        for (const QChar c : line) {
            // Blank space before the array is skipped; the first other character must be '['.
            if (!begun) {
                if (c.isSpace())
                    continue;
                if (c != QLatin1Char('['))
                    return fail(tr(
                        "This is not a Timewarrior export: it does not begin with \u201C[\u201D."));
                begun = true;
                depth = 1;
                continue;
            }
            // Once the outer array has closed, only blank space may follow.
            if (ended) {
                if (!c.isSpace())
                    return fail(tr("Line %1 has text after the end of the export.")
                                    .arg(lines.lineNumber()));
                continue;
            }
            // Appended before the string handling, so quotes and escapes inside the interval reach
            // the JSON parser unchanged.
            if (depth >= 2)
                interval += c;
            // Brackets inside a string do not change the depth. escaped makes sure a \" does not
            // end the string.
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == QLatin1Char('\\'))
                    escaped = true;
                else if (c == QLatin1Char('"'))
                    inString = false;
                continue;
            }
            if (c == QLatin1Char('"')) {
                inString = true;
            } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
                // An opener that reaches depth 2 starts a new interval. The text is reset to that
                // opener, since the depth check above ran before the increment and did not add it.
                if (++depth == 2) {
                    interval = c;
                    intervalLine = lines.lineNumber();
                }
            } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
                // The closer was already appended at depth 2. Back at depth 1, the interval is
                // complete and converted; its problems go to the sink as a bad row rather than
                // stopping the read.
                if (--depth == 1) {
                    convert(interval.toUtf8(), intervalLine, sink);
                    interval.clear();
                }
                // A closer that brings the depth to 0 is the end of the outer array.
                ended = depth == 0;
            } else if (depth == 1 && !c.isSpace() && c != QLatin1Char(',')) {
                return fail(tr("Line %1 holds %2 between the intervals.")
                                .arg(lines.lineNumber())
                                .arg(ImportValues::quoted(c)));
            }
        }
        // Measured after each whole line, so an interval can pass the limit by at most one line
        // before the read stops.
        if (interval.size() > TextLines::MaxLineBytes)
            return fail(tr("The interval that begins on line %1 is longer than %2 MiB.")
                            .arg(intervalLine)
                            .arg(TextLines::MaxLineBytes / (1024 * 1024)));
        // Keeps a break where the line ended, so tokens on adjacent lines stay apart for the
        // parser.
        if (depth >= 2)
            interval += QLatin1Char('\n');
    }
    // A reading or decoding failure from TextLines takes priority over the checks on the array's
    // shape.
    if (!lines.failure().isEmpty())
        return fail(lines.failure());
    // Nothing but blank space, or no text at all.
    if (!begun)
        return fail(tr("The file is empty."));
    if (!ended)
        return fail(depth >= 2 ? tr("The export ends inside the interval that begins on line %1.")
                                     .arg(intervalLine)
                               : tr("The export ends before its closing \u201C]\u201D."));
    return true;
}

// Turns one interval's JSON into a row. Every row, good or bad, carries the line the interval
// began on.
void TimewarriorReader::convert(const QByteArray& interval, qint64 line, ImportSink& sink) const {
    ImportRow row;
    row.line = line;
    QString why;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(interval, &error);
    const QJsonObject object = document.object();
    // An array element, or text the parser rejects, lands here; the parser's own reason is added.
    if (!document.isObject()) {
        why = tr("The interval is not a JSON object: %1.").arg(error.errorString());
    } else {
        const QString start = object.value(QLatin1String("start")).toString();
        // The start text is kept as given for the id, even when it later fails to read as a
        // moment.
        row.sourceId = start;
        row.start = timewarriorMoment(start);
        const QJsonValue end = object.value(QLatin1String("end"));
        // Only a missing "end" means running. An "end" that is present but not a string reads as
        // empty, fails the moment check and becomes a bad row.
        row.running = end.isUndefined();
        if (!row.running)
            row.end = timewarriorMoment(end.toString());
        // A tag that is not a string becomes an empty tag.
        for (const QJsonValue tag : object.value(QLatin1String("tags")).toArray())
            row.tags += tag.toString();
        row.notes = object.value(QLatin1String("annotation")).toString();
        if (!row.start.isValid())
            why = tr("The interval's start %1 is not a moment like 20261103T081500Z.")
                      .arg(ImportValues::quoted(start));
        else if (!row.running && !row.end.isValid())
            why = tr("The interval's end %1 is not a moment like 20261103T081500Z.")
                      .arg(ImportValues::quoted(end.toString()));
        else {
            // The row's date is the start's local date: 20261103T233000Z falls on 4 November where
            // the clock is ahead of UTC.
            row.date = row.start.toLocalTime().date();
            // A running interval gets no length.
            if (!row.running)
                row.seconds = row.start.secsTo(row.end);
            // The last checks are ImportCheck's; an empty answer keeps the row.
            why = ImportCheck::problem(row);
        }
    }
    if (why.isEmpty())
        sink.row(row);
    else
        sink.badRow(ImportError{line, why});
}
