/*
 * Reads an iCalendar file. eachComponent cuts the text inside VCALENDAR into top-level components
 * and passes each one on with its kind and first line. take keeps VTODO names and parents, and
 * VTIMEZONE definitions; eventRow turns a VEVENT into an ImportRow; place maps the task chain of
 * an event onto project and category. A file that can seek is read twice, so tasks and zones are
 * known before any event. From a pipe, events are converted as they come, but their placing and
 * handing to the sink wait until the end.
 */
#include "import/ICalendarReader.h"

#include "import/ImportCheck.h"
#include "import/TextLines.h"

#include <QSet>

#include <libical/ical.h>

#include <memory>

namespace {

// Deeper than any person nests tasks; a loop of parents ends here too.
constexpr int DeepestTask = 100;

// The deleter lets a parsed component be freed on every return path of the function that parsed
// it.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

Component parsed(const QByteArray& text) {
    return Component(icalparser_parse_string(text.constData()));
}

QString textOf(const char* text) {
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

QString relatedTo(icalcomponent* component) {
    // Only the first RELATED-TO property is used.
    icalproperty* related = icalcomponent_get_first_property(component, ICAL_RELATEDTO_PROPERTY);
    return related ? textOf(icalproperty_get_relatedto(related)) : QString();
}

// Case-insensitive: "begin:vevent" with the word "BEGIN:" gives "VEVENT". A line without the word
// gives an empty string.
QString lineKind(const QString& line, const QLatin1String& word) {
    if (!line.startsWith(word, Qt::CaseInsensitive))
        return QString();
    return line.mid(word.size()).trimmed().toUpper();
}

} // namespace

ICalendarReader::ICalendarReader(const ImportOptions& options) : m_options(options) {
    // A value libical cannot read is the row's fault, said in words, not the program's end.
    icalerror_set_errors_are_fatal(0);
}

ICalendarReader::~ICalendarReader() {
    // Freeing with 1 also frees the zone structure itself, together with the component the zone
    // keeps.
    for (icaltimezone* zone : std::as_const(m_zones))
        icaltimezone_free(zone, 1);
}

bool ICalendarReader::readRows(QIODevice& file, ImportSink& sink) {
    const auto events = [&](const QString& kind, const QByteArray& text, qint64 line) {
        if (kind != QLatin1String("VEVENT"))
            return;
        QString task;
        QString why;
        std::optional<ImportRow> row = eventRow(text, line, &task, &why);
        if (!row) {
            sink.badRow(ImportError{line, why});
            return;
        }
        place(*row, task);
        sink.row(*row);
    };
    // First pass: only tasks and zones are taken. Second pass, from the same place: only events
    // are converted.
    if (!file.isSequential()) {
        const qint64 origin = file.pos();
        if (!eachComponent(file, [this](const QString& kind, const QByteArray& text, qint64) {
                take(kind, text);
            }))
            return false;
        file.seek(origin);
        return eachComponent(file, events);
    }
    // For a pipe, tasks and zones are taken as they appear, and the finished events wait here
    // until every task is known.
    QList<std::pair<ImportRow, QString>> waiting;
    const bool read =
        eachComponent(file, [&](const QString& kind, const QByteArray& text, qint64 line) {
            take(kind, text);
            if (kind != QLatin1String("VEVENT"))
                return;
            QString task;
            QString why;
            if (std::optional<ImportRow> row = eventRow(text, line, &task, &why))
                waiting.append({*row, task});
            else
                sink.badRow(ImportError{line, why});
        });
    if (!read)
        return false;
    for (auto& [row, task] : waiting) {
        place(row, task);
        sink.row(row);
    }
    return true;
}

// Blank lines may come before BEGIN:VCALENDAR, and anything after END:VCALENDAR is ignored. depth
// follows nested BEGIN and END lines, so a component nested in an event stays in that event's
// text. Lines at depth 0 other than a BEGIN are calendar properties and are skipped.
bool ICalendarReader::eachComponent(QIODevice& file, const EachComponent& each) {
    TextLines lines(file, m_options.encoding);
    QString line;
    bool begun = false;
    bool ended = false;
    QString kind;
    QByteArray text;
    qint64 componentLine = 0;
    int depth = 0;
    while (lines.next(&line)) {
        if (!begun) {
            if (line.trimmed().isEmpty())
                continue;
            if (lineKind(line, QLatin1String("BEGIN:")) != QLatin1String("VCALENDAR"))
                return fail(tr("This is not an iCalendar file: it does not begin with "
                               "BEGIN:VCALENDAR."));
            begun = true;
            continue;
        }
        if (ended)
            continue;
        const QString begins = lineKind(line, QLatin1String("BEGIN:"));
        const QString ends = lineKind(line, QLatin1String("END:"));
        if (depth == 0) {
            if (ends == QLatin1String("VCALENDAR")) {
                ended = true;
            } else if (!begins.isEmpty()) {
                kind = begins;
                componentLine = lines.lineNumber();
                text.clear();
                depth = 1;
            }
            if (depth == 0)
                continue;
        } else if (!begins.isEmpty()) {
            ++depth;
        } else if (!ends.isEmpty()) {
            --depth;
        }
        // Each line is stored as UTF-8 with CRLF, including the component's own BEGIN and END
        // lines, for libical to parse.
        text += line.toUtf8() + "\r\n";
        if (text.size() > TextLines::MaxLineBytes)
            return fail(tr("The %1 that begins on line %2 is longer than %3 MiB.")
                            .arg(kind)
                            .arg(componentLine)
                            .arg(TextLines::MaxLineBytes / (1024 * 1024)));
        // depth reaches 0 again only on the END line that closes the top-level component, so each
        // component is handed on exactly once, whole.
        if (depth == 0)
            each(kind, text, componentLine);
    }
    if (!lines.failure().isEmpty())
        return fail(lines.failure());
    if (!begun)
        return fail(tr("The file is empty."));
    // A component still open at the end is named with its first line; otherwise the file simply
    // lacks END:VCALENDAR.
    if (!ended)
        return fail(depth > 0 ? tr("The calendar ends inside the %1 that begins on line %2.")
                                    .arg(kind)
                                    .arg(componentLine)
                              : tr("The calendar ends before its END:VCALENDAR."));
    return true;
}

// A task without a UID is not kept. A zone whose TZID was seen before replaces the earlier one,
// which is freed first.
void ICalendarReader::take(const QString& kind, const QByteArray& text) {
    if (kind == QLatin1String("VTODO")) {
        const Component todo = parsed(text);
        const QString uid = todo ? textOf(icalcomponent_get_uid(todo.get())) : QString();
        if (!uid.isEmpty())
            m_tasks.insert(uid,
                           {textOf(icalcomponent_get_summary(todo.get())), relatedTo(todo.get())});
    } else if (kind == QLatin1String("VTIMEZONE")) {
        icalcomponent* definition = icalparser_parse_string(text.constData());
        icaltimezone* zone = icaltimezone_new();
        // The zone keeps the component.
        if (definition && icaltimezone_set_component(zone, definition)) {
            const QString tzid = textOf(icaltimezone_get_tzid(zone));
            if (icaltimezone* before = m_zones.take(tzid))
                icaltimezone_free(before, 1);
            m_zones.insert(tzid, zone);
        } else {
            if (definition)
                icalcomponent_free(definition);
            icaltimezone_free(zone, 1);
        }
    }
}

// The summary becomes the project and the description the notes; place may later change the
// project. An event without a start is bad. Without an end, a DURATION gives both the length and
// the end; with neither, the event is marked running. ImportCheck has the last word on the row.
std::optional<ImportRow> ICalendarReader::eventRow(const QByteArray& text, qint64 line,
                                                   QString* task, QString* why) const {
    const Component event = parsed(text);
    if (!event || icalcomponent_isa(event.get()) != ICAL_VEVENT_COMPONENT) {
        *why = tr("The event cannot be read as iCalendar.");
        return std::nullopt;
    }
    // A value libical could not read is gone from the event, with why in its place.
    if (icalproperty* error =
            icalcomponent_get_first_property(event.get(), ICAL_XLICERROR_PROPERTY)) {
        const QString text = textOf(icalproperty_get_xlicerror(error));
        *why = tr("The event cannot be read: %1.").arg(text.section(QLatin1Char('.'), 0, 0));
        return std::nullopt;
    }
    ImportRow row;
    row.line = line;
    row.sourceId = textOf(icalcomponent_get_uid(event.get()));
    row.project = textOf(icalcomponent_get_summary(event.get()));
    row.notes = textOf(icalcomponent_get_description(event.get()));
    *task = relatedTo(event.get());

    icalproperty* start = icalcomponent_get_first_property(event.get(), ICAL_DTSTART_PROPERTY);
    icalproperty* end = icalcomponent_get_first_property(event.get(), ICAL_DTEND_PROPERTY);
    icalproperty* length = icalcomponent_get_first_property(event.get(), ICAL_DURATION_PROPERTY);
    row.start = start ? moment(start) : QDateTime();
    if (!row.start.isValid()) {
        *why = start ? tr("The event's start %1 is not a real day and time.")
                           .arg(textOf(icalproperty_get_value_as_string(start)))
                     : tr("The event has no start.");
        return std::nullopt;
    }
    // The row's date is the day of the start in local time, so a UTC start late in the day may
    // fall on the next local day.
    row.date = row.start.toLocalTime().date();
    if (end) {
        row.end = moment(end);
        if (!row.end.isValid()) {
            *why = tr("The event's end %1 is not a real day and time.")
                       .arg(textOf(icalproperty_get_value_as_string(end)));
            return std::nullopt;
        }
        row.seconds = row.start.secsTo(row.end);
    } else if (length) {
        row.seconds = icaldurationtype_as_int(icalproperty_get_duration(length));
        row.end = row.start.addSecs(row.seconds);
    } else {
        // Started and not stopped when the file was written.
        row.running = true;
    }
    *why = ImportCheck::problem(row);
    if (!why->isEmpty())
        return std::nullopt;
    return row;
}

// Only DATE-TIME values count; a date-only value gives an invalid moment and so a bad event. UTC
// stays UTC, and a time with no TZID is read as local. A TZID is looked up first among the file's
// zones, then among libical's built-in ones.
QDateTime ICalendarReader::moment(icalproperty* property) const {
    const icalvalue* value = icalproperty_get_value(property);
    if (!value || icalvalue_isa(value) != ICAL_DATETIME_VALUE)
        return QDateTime();
    const icaltimetype t = icalvalue_get_datetime(value);
    const QDate date(t.year, t.month, t.day);
    const QTime time(t.hour, t.minute, t.second);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    if (icaltime_is_utc(t))
        return QDateTime(date, time, Qt::UTC);
    icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid)
        return QDateTime(date, time);
    const QString name = textOf(icalparameter_get_tzid(tzid));
    icaltimezone* zone = m_zones.value(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name.toUtf8().constData());
    // A zone neither the file nor the system knows: most likely the person's own.
    if (!zone)
        return QDateTime(date, time);
    // Through the zone, the wall time is turned into seconds since the epoch and returned as UTC.
    return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, zone), Qt::UTC);
}

// Follows RELATED-TO from the event's task up through its parents, stopping at an unknown UID, a
// UID seen before, or DeepestTask steps. Names are prepended, so the path runs from the top task
// down. Example: the event's task B has the parent A, giving A / B, so the project becomes A and
// the category B. With no known task, the row keeps its summary as the project.
void ICalendarReader::place(ImportRow& row, const QString& task) const {
    QStringList path;
    QSet<QString> seen;
    for (QString uid = task; !uid.isEmpty() && m_tasks.contains(uid) && !seen.contains(uid) &&
                             seen.size() < DeepestTask;
         uid = m_tasks.value(uid).parent) {
        seen.insert(uid);
        path.prepend(m_tasks.value(uid).name);
    }
    if (path.isEmpty())
        return;
    row.project = path.takeFirst();
    row.category = path.join(QStringLiteral(" / "));
}
