/*
 * Reads and writes the recovery file as a JSON object whose "runs" array holds one object per
 * entry. Tables pair each JSON name with a TimerRun member pointer, so toJson and fromJson walk
 * the same lists and stay in step. read parses the whole file; on any damage it renames the file
 * aside with a timestamped name and returns no entries. put and remove are read-modify-write
 * cycles over read and write, and write replaces the file through AtomicFile and keeps its error
 * in m_error. Since put reads first, a damaged file is moved aside and replaced by one that holds
 * only the new entry.
 */
#include "timer/RunRecoveryFile.h"

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/RunFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString RunsKey = QStringLiteral("runs");
const QString IdKey = QStringLiteral("id");
const QString PersonKey = QStringLiteral("person");
// Added later: a file written before tags reads as a run without them.
const QString TagsKey = QStringLiteral("tags");

// The fields of a run as they are named in the file.
struct TextField {
    const char* name;
    QString TimerRun::*member;
};
struct NumberField {
    const char* name;
    double TimerRun::*member;
};
struct FlagField {
    const char* name;
    bool TimerRun::*member;
};

constexpr TextField TextFields[] = {
    {"projectKey", &TimerRun::projectKey},   {"clientKey", &TimerRun::clientKey},
    {"projectName", &TimerRun::projectName}, {"clientName", &TimerRun::clientName},
    {"categoryKey", &TimerRun::categoryKey}, {"notes", &TimerRun::notes},
};
// Two of these names differ from their members: "lastKnownMoment" holds currentMoment, and
// "lastKnownUtc" holds currentUtc.
constexpr NumberField NumberFields[] = {
    {"rate", &TimerRun::rate},
    {"startMoment", &TimerRun::startMoment},
    {"startTime", &TimerRun::startTime},
    {"lastKnownMoment", &TimerRun::currentMoment},
    {"endTime", &TimerRun::endTime},
    {"startUtc", &TimerRun::startUtc},
    {"lastKnownUtc", &TimerRun::currentUtc},
    {"pauseTotal", &TimerRun::pauseTotal},
    {"interruptionTotal", &TimerRun::interruptionTotal},
    {"pauseStartUtc", &TimerRun::pauseStartUtc},
    {"interruptionStartUtc", &TimerRun::interruptionStartUtc},
};
// Fields later versions added: a file written before them reads as a run
// nobody was away from.
constexpr NumberField LaterNumberFields[] = {
    {"awayFromUtc", &TimerRun::awayFromUtc},
    {"awayUntilUtc", &TimerRun::awayUntilUtc},
};
// Flags must be JSON booleans when read back. A number in their place makes the run incomplete.
constexpr FlagField FlagFields[] = {
    {"billable", &TimerRun::billable},
    {"paused", &TimerRun::paused},
    {"interrupted", &TimerRun::interrupted},
};

// Every text, number and flag field is always written. The person is left out when it is empty,
// and tags are always written, as an array that may be empty.
QJsonObject toJson(const RunRecoveryEntry& entry) {
    const TimerRun& run = entry.run;
    QJsonObject object{{IdKey, entry.id}};
    for (const auto& f : TextFields)
        object.insert(QLatin1String(f.name), run.*f.member);
    for (const auto& f : NumberFields)
        object.insert(QLatin1String(f.name), run.*f.member);
    for (const auto& f : LaterNumberFields)
        object.insert(QLatin1String(f.name), run.*f.member);
    for (const auto& f : FlagFields)
        object.insert(QLatin1String(f.name), run.*f.member);
    if (!entry.person.isEmpty())
        object.insert(PersonKey, entry.person);
    object.insert(TagsKey, QJsonArray::fromStringList(run.tags));
    return object;
}

// Every field must be there with its type: a file that lost a field is not
// guessed at, since a wrong guess would be recorded as billed time.
bool fromJson(const QJsonValue& value, RunRecoveryEntry& entry) {
    const QJsonObject object = value.toObject();
    entry.id = object.value(IdKey).toString();
    // A value that is not an object reads as an empty object, so its id is empty and the entry is
    // incomplete from the start.
    bool complete = !entry.id.isEmpty();
    for (const auto& f : TextFields) {
        const QJsonValue v = object.value(QLatin1String(f.name));
        complete = complete && v.isString();
        entry.run.*f.member = v.toString();
    }
    for (const auto& f : NumberFields) {
        const QJsonValue v = object.value(QLatin1String(f.name));
        complete = complete && v.isDouble();
        entry.run.*f.member = v.toDouble();
    }
    for (const auto& f : LaterNumberFields) {
        const QJsonValue v = object.value(QLatin1String(f.name));
        // A missing later field reads as 0.0. AskAboutAwayTime treats an awayFromUtc of 0 or less
        // as "not away".
        complete = complete && (v.isUndefined() || v.isDouble());
        entry.run.*f.member = v.toDouble();
    }
    for (const auto& f : FlagFields) {
        const QJsonValue v = object.value(QLatin1String(f.name));
        complete = complete && v.isBool();
        entry.run.*f.member = v.toBool();
    }
    const QJsonValue person = object.value(PersonKey);
    // A missing person reads as an empty string. OfferRecoveredRuns offers such runs to whoever
    // starts the program.
    complete = complete && (person.isUndefined() || person.isString());
    entry.person = person.toString();
    const QJsonValue tags = object.value(TagsKey);
    complete = complete && (tags.isUndefined() || tags.isArray());
    // The tags are cleared before filling, so the list holds only this object's tags. Any tag that
    // is not a string makes the entry incomplete.
    entry.run.tags.clear();
    for (const QJsonValue& tag : tags.toArray()) {
        complete = complete && tag.isString();
        entry.run.tags << tag.toString();
    }
    // Beyond the types, a run needs a project key, a positive startUtc, and a currentUtc no
    // earlier than its start. A run started at 100 and last known at 99 is rejected.
    return complete && !entry.run.projectKey.isEmpty() && entry.run.startUtc > 0 &&
           entry.run.currentUtc >= entry.run.startUtc;
}

// The entries of the file's text, or an empty text in `damage` on success.
QList<RunRecoveryEntry> parse(const QByteArray& text, QString& damage) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A syntax error reports Qt's own error text as the damage.
    if (error.error != QJsonParseError::NoError) {
        damage = error.errorString();
        return {};
    }
    // A document whose top level is an array reads as an empty object, so it falls under "no list
    // of runs".
    const QJsonValue runs = document.object().value(RunsKey);
    if (!runs.isArray()) {
        damage = QStringLiteral("it holds no list of runs");
        return {};
    }
    QList<RunRecoveryEntry> entries;
    for (const QJsonValue& value : runs.toArray()) {
        RunRecoveryEntry entry;
        if (!fromJson(value, entry)) {
            // A single incomplete run rejects the whole file. The count is 1-based: a bad third
            // run reads "run 3 is incomplete".
            damage = QStringLiteral("run %1 is incomplete").arg(entries.size() + 1);
            return {};
        }
        entries << entry;
    }
    return entries;
}

// A name beside the file that no earlier damaged file has taken.
QString asideName(const QString& path) {
    // The stamp is precise to the second. A second damaged file within the same second becomes
    // ".damaged-<stamp>-2", then "-3", and so on.
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return name;
}

} // namespace

RunRecoveryFile::RunRecoveryFile(const QString& path) : m_path(path) {}

QString RunRecoveryFile::DefaultPath() {
    return DataFolder() + QStringLiteral("timerrecovery.json");
}

// A missing file is not damage: it yields no entries and no message. A file that cannot be opened
// counts as damage and is renamed aside like one that cannot be parsed.
RunRecoveryFile::Contents RunRecoveryFile::read() const {
    Contents contents;
    QFile file(m_path);
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly)) {
        contents.damage = file.errorString();
    } else {
        contents.entries = parse(file.readAll(), contents.damage);
        file.close();
    }
    if (!contents.damage.isEmpty()) {
        const QString aside = asideName(m_path);
        // If the rename fails, movedAsideTo stays empty and the damaged file stays where it is, to
        // be read again next time.
        if (QFile::rename(m_path, aside))
            contents.movedAsideTo = aside;
    }
    return contents;
}

// The id is the key: a second put with the same id overwrites the first entry in place.
bool RunRecoveryFile::put(const RunRecoveryEntry& entry) {
    QList<RunRecoveryEntry> entries = read().entries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const RunRecoveryEntry& e) { return e.id == entry.id; });
    if (found == entries.end())
        entries << entry;
    else
        *found = entry;
    return write(entries);
}

bool RunRecoveryFile::remove(const QString& id) {
    QList<RunRecoveryEntry> entries = read().entries;
    // When no entry has that id, nothing is written and the call succeeds, so m_error keeps
    // whatever it held before.
    if (entries.removeIf([&](const RunRecoveryEntry& e) { return e.id == id; }) == 0)
        return true;
    return write(entries);
}

bool RunRecoveryFile::write(const QList<RunRecoveryEntry>& entries) {
    QJsonArray runs;
    for (const RunRecoveryEntry& entry : entries)
        runs << toJson(entry);
    QString error;
    if (!AtomicFile::Write(m_path, QJsonDocument(QJsonObject{{RunsKey, runs}}).toJson(), error)) {
        m_error = error;
        return false;
    }
    // A successful write clears the last error, so lastError only ever describes the most recent
    // write.
    m_error.clear();
    return true;
}
