/*
 * Turns the rows parsed from another tracker's export into a preview, then into new timesheets.
 * The constructor reads the existing clients, projects and categories, and the source keys this
 * format has already imported. row() is then called once per parsed row: it checks the row,
 * matches or plans its names by case-folded name, adds to the client totals and drops rows whose
 * source key is already known. write() keeps a backup copy, then in one transaction inserts a
 * batch row, the new names that rows use, the timesheets and their tag links. Named's planned and
 * used flags carry each name from the preview to the write.
 */
#include "data/TimesheetImport.h"

#include "base/AmountCents.h"
#include "base/TProgramOptions.h"
#include "base/TagNames.h"
#include "base/TimesheetFigures.h"
#include "data/EBackupError.h"
#include "data/EImportRefused.h"
#include "data/PreparedChange.h"
#include "data/ProjectStates.h"
#include "data/TDataTransaction.h"
#include "data/TagStore.h"
#include "data/TdmData.h"
#include "dataset/RecordKey.h"
#include "dataset/RecordKeySequence.h"
#include "import/ImportStopped.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace {

// Enough to show what is wrong with a file; the rest are counted.
constexpr qsizetype BadRowsKept = 1000;
// Enough to see how the file's columns were taken.
constexpr qsizetype FirstRowsKept = 20;
// A source's own id longer than this is kept as its digest, to fit the column.
constexpr qsizetype LongestSourceId = 60;

// Every text is marked where it is written (QT_TRANSLATE_NOOP), for lupdate.
QString importText(const char* text) {
    // The context must match the one given to QT_TRANSLATE_NOOP, or the lookup finds no
    // translation.
    return QCoreApplication::translate("TimesheetImport", text);
}

QString foldedName(const QString& name) {
    // The key names are matched by: " Acme" and "ACME" fold to the same key, so a row finds an
    // existing client whatever its case or surrounding spaces.
    return name.trimmed().toCaseFolded();
}

QString nameOr(const QString& name, const char* otherwise) {
    const QString trimmed = name.trimmed();
    // A blank or all-space name becomes the translated text for otherwise, so rows without a name
    // share one record.
    return trimmed.isEmpty() ? importText(otherwise) : trimmed;
}

// A moment as its own clock shows it. Asks nothing of the time zone, which
// would cost a look at the system's zone file for each of 100,000 rows.
QString momentText(const QDateTime& moment) {
    if (!moment.isValid())
        return QString();
    // A day number and milliseconds since midnight, so one o'clock on a day reads "<day>T3600000".
    QString text = QString::number(moment.date().toJulianDay()) + QLatin1Char('T') +
                   QString::number(moment.time().msecsSinceStartOfDay());
    // The suffix keeps a UTC moment and a local one with the same face apart. An offset is in
    // seconds, so one hour east adds "+3600".
    if (moment.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    else if (moment.timeSpec() == Qt::OffsetFromUTC)
        text += QLatin1Char('+') + QString::number(moment.offsetFromUtc());
    return text;
}

// What the row says, whichever line it is on.
QByteArray contentDigest(const ImportRow& row) {
    // The line number is left out so the same work keeps its key when exported again. Fields are
    // joined with 0x1f so that "a"+"bc" and "ab"+"c" differ. The SHA-1 hex is 40 characters long.
    const QStringList parts{QString::number(row.date.toJulianDay()),
                            momentText(row.start),
                            momentText(row.end),
                            QString::number(row.seconds),
                            row.client,
                            row.project,
                            row.category,
                            row.notes,
                            row.user};
    return QCryptographicHash::hash(parts.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1)
        .toHex();
}

// A date and time as the database keeps them, on the clock's face. Built in
// UTC, which asks nothing of the time zone: a local one costs a look at the
// system's zone file for each of 100,000 rows, and would move a time in the
// hour a change to summer time skips.
QDateTime faceColumn(const QDate& date, const QTime& time = QTime(0, 0)) {
    return QDateTime(date, time, Qt::UTC);
}

// A length as the database keeps it: a moment that long after the lengths' day 0.
QDateTime lengthColumn(qint64 seconds) {
    // 90 seconds becomes 00:01:30 on the epoch day; a length over a day rolls on to the next date.
    return faceColumn(DateTime::epoch()).addSecs(seconds);
}

// Notes with lines as the dialogs keep them.
QString notesColumn(QString notes) {
    // CRLF is folded to LF first, so lines that already end in CRLF are not doubled; then every LF
    // becomes CRLF.
    return notes.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The value under the key, else the one made now.
template <typename Value, typename Make>
Value& foundOrMade(QHash<QString, Value>& values, const QString& key, const Make& make) {
    // make() runs only for a missing key. The reference points into the hash, and an insert into
    // that same hash may move it.
    auto at = values.find(key);
    if (at == values.end())
        at = values.insert(key, make());
    return *at;
}

// A name longer than its column holds would refuse the whole import; cut
// short, two names could become one.
QString nameTooLong(const ImportRow& row) {
    // The limits are 100, 100 and 60, checked on trimmed names. The first name too long is the
    // reason returned; an empty text means every name fits.
    const struct {
        const QString& name;
        qsizetype longest;
        const char* why;
    } names[] = {
        {row.client, 100,
         QT_TRANSLATE_NOOP("TimesheetImport", "The client's name is longer than %1 characters.")},
        {row.project, 100,
         QT_TRANSLATE_NOOP("TimesheetImport", "The project's name is longer than %1 characters.")},
        {row.category, 60,
         QT_TRANSLATE_NOOP("TimesheetImport",
                           "The task's or category's name is longer than %1 characters.")},
    };
    for (const auto& n : names) {
        if (n.name.trimmed().size() > n.longest)
            return importText(n.why).arg(n.longest);
    }
    return {};
}

} // namespace

TimesheetImport::TimesheetImport(const QString& format, const QString& fileName, qsizetype mostRows)
    : m_format(format), m_fileName(QFileInfo(fileName).fileName()), m_mostRows(mostRows) {
    // row() needs both the names and the imported keys, so both are read here.
    readNames();
    readImported();
}

// Of two names alike but for their case, the first made is the one matched.
void TimesheetImport::readNames() {
    // Ordered by creation, so the first of two case-alike names is inserted and the later one is
    // ignored by foundOrMade. Names read here have planned false.
    dmData->run(QStringLiteral("SELECT CL_PK, CL_NAME FROM CLIENT ORDER BY CL_CREATEDATE, CL_PK"),
                {}, [this](const QSqlQuery& r) {
                    const QString name = r.value(1).toString();
                    foundOrMade(m_clients, foldedName(name), [&] {
                        return Named{r.value(0).toString(), name, false, 0.0, QString(), false};
                    });
                });
    dmData->run(QStringLiteral("SELECT PR_PK, PR_CL, PR_NAME, PR_RATE FROM PROJECT "
                               "ORDER BY PR_CREATEDATE, PR_PK"),
                {}, [this](const QSqlQuery& r) {
                    const QString name = r.value(2).toString();
                    const QString clientKey = r.value(1).toString();
                    // The key is the client key, a newline, then the folded name, so the same
                    // project name under two clients stays apart.
                    foundOrMade(m_projects, clientKey + QLatin1Char('\n') + foldedName(name), [&] {
                        return Named{r.value(0).toString(), name,      false,
                                     r.value(3).toDouble(), clientKey, false};
                    });
                });
    dmData->run(
        QStringLiteral("SELECT CA_PK, CA_NAME FROM CATEGORIES ORDER BY CA_CREATEDATE, CA_PK"), {},
        [this](const QSqlQuery& r) {
            const QString name = r.value(1).toString();
            foundOrMade(m_categories, foldedName(name), [&] {
                return Named{r.value(0).toString(), name, false, 0.0, QString(), false};
            });
        });
}

void TimesheetImport::readImported() {
    // The parameter is the format plus ':', so format "csv" loads "csv:..." keys but not those of
    // a format "csvx".
    dmData->run(QStringLiteral("SELECT TS_SOURCEID FROM TIMESHEET WHERE TS_SOURCEID STARTING WITH "
                               ":FORMAT"),
                {{QStringLiteral("FORMAT"), QString(m_format + QLatin1Char(':'))}},
                [this](const QSqlQuery& r) { m_imported.insert(r.value(0).toString()); });
}

// The source's own id where it has one; else what the row says, since a line
// number moves when the other tracker exports the same work again. The same
// work twice in one file is told apart by its count.
QString TimesheetImport::sourceKeyOf(const ImportRow& row) {
    // The size is in UTF-8 bytes, not characters; an id over 60 bytes becomes its 40-character hex
    // digest.
    QByteArray own = row.sourceId.toUtf8();
    if (own.size() > LongestSourceId)
        own = QCryptographicHash::hash(own, QCryptographicHash::Sha1).toHex();
    // "#" keeps content digests apart from the source's own ids. The first occurrence has no
    // count; a second identical row becomes "<format>:#<digest>/2". Re-reading the same file gives
    // the same keys in the same order.
    const QByteArray key = own.isEmpty() ? QByteArray("#") + contentDigest(row) : own;
    const int count = ++m_seen[key];
    QString text = m_format + QLatin1Char(':') + QString::fromUtf8(key);
    if (count > 1)
        text += QLatin1Char('/') + QString::number(count);
    return text;
}

void TimesheetImport::row(const ImportRow& row) {
    // A row that fails any of these three checks is recorded as bad and skipped, and it does not
    // count towards m_mostRows.
    if (row.running) {
        badRow({row.line, importText(QT_TRANSLATE_NOOP(
                              "TimesheetImport",
                              "The row is still running: it has no end and no length yet."))});
        return;
    }
    if (row.seconds <= 0) {
        badRow({row.line, importText(QT_TRANSLATE_NOOP("TimesheetImport",
                                                       "The row has no length of time."))});
        return;
    }
    if (const QString why = nameTooLong(row); !why.isEmpty()) {
        badRow({row.line, why});
        return;
    }
    // With m_mostRows 1000, the 1001st good row throws. Rows already imported count too, since the
    // check comes before the duplicate test.
    if (m_preview.rows == m_mostRows)
        throw ImportStopped{
            importText(QT_TRANSLATE_NOOP("TimesheetImport",
                                         "The file holds more than %1 rows, more than one import "
                                         "takes at once. Export a year at a time from the other "
                                         "tracker and import each file."))
                .arg(QLocale().toString(m_mostRows))};
    ++m_preview.rows;
    // A row without a client takes m_clientOfRowsWithout; when that is blank too, it takes "No
    // client".
    Named& owner =
        client(nameOr(row.client.trimmed().isEmpty() ? m_clientOfRowsWithout : row.client,
                      QT_TRANSLATE_NOOP("TimesheetImport", "No client")));
    Named& work =
        project(owner, nameOr(row.project, QT_TRANSLATE_NOOP("TimesheetImport", "No project")));
    Planned planned;
    planned.seconds = row.seconds;
    // The row's rate wins, so 7550 cents gives 75.5. Otherwise the project's rate is used, which
    // is 0 for a project made here.
    planned.rate = row.rateCents ? double(*row.rateCents) / 100.0 : work.rate;
    // As the timesheet dialog's picker has it: work on a rate is billed.
    planned.billable = row.billable.value_or(planned.rate > 0);
    // The row's own amount wins over the one worked out from rate, length and billable.
    planned.cents = row.amountCents.value_or(AmountCents(TimesheetFigures::Amount(
        planned.billable, planned.rate, Duration::fromSeconds(planned.seconds))));
    // Totals are added before the duplicate test, so they include rows imported before.
    addTotal(owner.name, planned.seconds, planned.cents);

    planned.sourceKey = sourceKeyOf(row);
    // Client and project were found or made above but not marked used, so write() does not insert
    // them for a skipped row.
    if (m_imported.contains(planned.sourceKey)) {
        ++m_preview.alreadyImported;
        return;
    }
    m_imported.insert(planned.sourceKey);
    Named& kind =
        category(nameOr(row.category, QT_TRANSLATE_NOOP("TimesheetImport", "No category")));
    // Existing names are listed as matched, new ones as made; a project shows as "Client /
    // Project".
    use(owner, m_preview.newClients, m_preview.matchedClients, owner.name);
    const QString projectName = owner.name + QStringLiteral(" / ") + work.name;
    use(work, m_preview.newProjects, m_preview.matchedProjects, projectName);
    use(kind, m_preview.newCategories, m_preview.matchedCategories, kind.name);
    planned.clientKey = owner.key;
    planned.projectKey = work.key;
    planned.categoryKey = kind.key;
    // Without a start time, the row begins at midnight of its date.
    planned.start =
        row.start.isValid() ? row.start.toLocalTime() : QDateTime(row.date, QTime(0, 0));
    planned.notes = row.notes;
    planned.tags = TagNames::Unique(row.tags);
    m_planned << planned;
    if (m_preview.firstRows.size() < FirstRowsKept)
        m_preview.firstRows << ImportPreviewRow{planned.start, planned.seconds, owner.name,
                                                work.name,     kind.name,       planned.billable,
                                                planned.cents, planned.notes};
}

void TimesheetImport::badRow(const ImportError& error) {
    // Every bad row is counted; only the first 1000 are kept.
    if (m_preview.badRowCount++ < BadRowsKept)
        m_preview.badRows << error;
}

TimesheetImport::Named& TimesheetImport::client(const QString& name) {
    // A new name gets its key now, so projects and preview rows can refer to it before anything is
    // written.
    return foundOrMade(m_clients, foldedName(name),
                       [&] { return Named{NewRecordKey(), name, true, 0.0, QString(), false}; });
}

TimesheetImport::Named& TimesheetImport::project(const Named& owner, const QString& name) {
    return foundOrMade(m_projects, owner.key + QLatin1Char('\n') + foldedName(name),
                       [&] { return Named{NewRecordKey(), name, true, 0.0, owner.key, false}; });
}

TimesheetImport::Named& TimesheetImport::category(const QString& name) {
    return foundOrMade(m_categories, foldedName(name),
                       [&] { return Named{NewRecordKey(), name, true, 0.0, QString(), false}; });
}

void TimesheetImport::use(Named& named, QStringList& made, QStringList& matched,
                          const QString& shown) {
    // used makes each name appear in the preview lists once.
    if (named.used)
        return;
    named.used = true;
    (named.planned ? made : matched) << shown;
}

void TimesheetImport::addTotal(const QString& client, qint64 seconds, qint64 cents) {
    // The index into m_preview.totals keeps clients in the order they were first seen.
    auto at = m_totalOf.constFind(client);
    if (at == m_totalOf.cend()) {
        at = m_totalOf.insert(client, m_preview.totals.size());
        m_preview.totals << ImportClientTotal{client};
    }
    ImportClientTotal& total = m_preview.totals[*at];
    total.seconds += seconds;
    total.cents += cents;
}

QString TimesheetImport::write() {
    // With nothing planned there is no backup and no batch, and the result is empty.
    if (m_planned.isEmpty())
        return {};
    // Many rows at once are more than anyone takes back by hand.
    try {
        // The backup is made before the transaction. If it fails, EImportRefused carries the
        // backup's reason and nothing has been written.
        m_backupFile = dmData->KeepCopy(importText(
            QT_TRANSLATE_NOOP("TimesheetImport", "Keeping a copy of the database before the "
                                                 "import ...")));
    } catch (const EBackupError& e) {
        throw EImportRefused(
            importText(QT_TRANSLATE_NOOP("TimesheetImport",
                                         "No copy of the database could be kept before the "
                                         "import, so nothing was imported.")) +
            QStringLiteral("\n\n") + e.message());
    }
    const QString batch = NewRecordKey();
    const QDateTime now = Clock::now();
    const QString person = options->Person();
    // Every insert below runs on this connection inside the one transaction, which is committed at
    // the end.
    TDataTransaction transaction(dmData->Connection());
    // m_fileName holds only the file's name, without folders, cut to 250 characters for the
    // column.
    dmData->run(QStringLiteral("INSERT INTO IMPORTBATCH (IB_PK, IB_FILENAME, IB_FORMAT, "
                               "IB_CREATEDATE, IB_USER, IB_ROWS) VALUES (:PK, :FILE, :FORMAT, "
                               ":NOW, :USER, :ROWS)"),
                {{QStringLiteral("PK"), batch},
                 {QStringLiteral("FILE"), m_fileName.left(250)},
                 {QStringLiteral("FORMAT"), m_format},
                 {QStringLiteral("NOW"), now},
                 {QStringLiteral("USER"), person},
                 {QStringLiteral("ROWS"), m_planned.size()}});
    // Only names made here and used by a kept row are inserted; those made for skipped rows are
    // not.
    const auto made = [](const QHash<QString, Named>& names) {
        QList<Named> list;
        for (const Named& named : names) {
            if (named.planned && named.used)
                list << named;
        }
        return list;
    };
    // Clients, then projects, then categories, then timesheets, so every key a row refers to
    // already exists.
    for (const Named& c : made(m_clients))
        dmData->run(QStringLiteral("INSERT INTO CLIENT (CL_PK, CL_NAME, CL_CREATEDATE, "
                                   "CL_UPDATEDATE) VALUES (:PK, :NAME, :NOW, :NOW)"),
                    {{QStringLiteral("PK"), c.key},
                     {QStringLiteral("NAME"), c.name},
                     {QStringLiteral("NOW"), now}});
    for (const Named& p : made(m_projects))
        dmData->run(QStringLiteral("INSERT INTO PROJECT (PR_PK, PR_CL, PR_NAME, PR_STATUS, "
                                   "PR_CREATEDATE, PR_UPDATEDATE) VALUES (:PK, :CL, :NAME, "
                                   ":STATUS, :NOW, :NOW)"),
                    {{QStringLiteral("PK"), p.key},
                     {QStringLiteral("CL"), p.clientKey},
                     {QStringLiteral("NAME"), p.name},
                     {QStringLiteral("STATUS"), ProjectStates::InProgress},
                     {QStringLiteral("NOW"), now}});
    for (const Named& c : made(m_categories))
        dmData->run(QStringLiteral("INSERT INTO CATEGORIES (CA_PK, CA_NAME, CA_ACTIVE, "
                                   "CA_CREATEDATE, CA_UPDATEDATE) VALUES (:PK, :NAME, 'Y', :NOW, "
                                   ":NOW)"),
                    {{QStringLiteral("PK"), c.key},
                     {QStringLiteral("NAME"), c.name},
                     {QStringLiteral("NOW"), now}});
    {
        // Prepared once: a year of another tracker's rows is a hundred thousand.
        PreparedChange insert(QStringLiteral(
            "INSERT INTO TIMESHEET (TS_PK, TS_CL, TS_PR, TS_CA, TS_STARTDATE, TS_STARTTIME, "
            "TS_ENDDATE, TS_ENDTIME, TS_DURATION, TS_PAUSE, TS_RATE, TS_BILLABLE, TS_AMOUNT, "
            "TS_NOTES, TS_USER, TS_CREATEDATE, TS_UPDATEDATE, TS_IMPORTBATCH, TS_SOURCEID) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        RecordKeySequence keys;
        // Each tag's key found or made once for all the rows that have it.
        PreparedChange link(
            QStringLiteral("INSERT INTO TIMESHEETTAG (TT_TS, TT_TG) VALUES (?, ?)"));
        QHash<QString, QString> tagKeys;
        for (const Planned& p : std::as_const(m_planned)) {
            // The start is rebuilt in UTC on the same clock face. The end may cross midnight:
            // 23:30 plus 3600 seconds ends at 00:30 with the next day's date.
            const QDateTime start = faceColumn(p.start.date(), p.start.time());
            const QDateTime end = start.addSecs(p.seconds);
            const QString key = keys.next();
            // The pause is a length of 0, billable is stored as 1 or 0, and 12345 cents are stored
            // as 123.45.
            insert.run({key, p.clientKey, p.projectKey, p.categoryKey, faceColumn(start.date()),
                        start.time(), faceColumn(end.date()), end.time(), lengthColumn(p.seconds),
                        lengthColumn(0), p.rate, p.billable ? 1 : 0, double(p.cents) / 100.0,
                        notesColumn(p.notes), person, now, now, batch, p.sourceKey});
            for (const QString& tag : p.tags) {
                // An empty entry means the tag has not been looked up yet, so TagStore::KeysMaking
                // runs once per distinct tag.
                QString& tagKey = tagKeys[tag];
                if (tagKey.isEmpty())
                    tagKey = TagStore::KeysMaking({tag}).constFirst();
                link.run({key, tagKey});
            }
        }
    }
    transaction.Commit();
    // Written: a second write() has nothing new.
    m_planned.clear();
    // planned is cleared so names now in the database are not inserted again; used is left as it
    // was.
    for (QHash<QString, Named>* names : {&m_clients, &m_projects, &m_categories}) {
        for (Named& named : *names)
            named.planned = false;
    }
    // The signals go out after the commit, so listeners that read again see the new rows.
    for (const char* table : {"CLIENT", "PROJECT", "CATEGORIES", "TIMESHEET"})
        dmData->TellRecordsChanged(QLatin1String(table));
    // The batch key names every timesheet written by this import.
    return batch;
}
