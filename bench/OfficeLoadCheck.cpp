/*
 * Checks an office load after it has ended, using the open dmData connection. It reads each person
 * folder's journal and timer recovery file, compares the runs and edits they record with the rows
 * and note tokens in the database, and prints one line of figures for each person. A stopped run
 * must be stored once as that person's row or stay kept for recovery, never both. Each edit token
 * must appear as often as its recorded outcome allows. Every mismatch becomes a printed fault, and
 * the result is true only when there are none.
 */
#include "OfficeLoadCheck.h"

#include "OfficeShared.h"
#include "data/TdmData.h"
#include "timer/RunRecoveryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

struct Journal {
    QString person;
    QSet<QString> stopped;
    QSet<QString> written;
    QSet<QString> started;
    // Stays -1 unless an end line is read, which marks the journal as unfinished.
    int pendingAtEnd = -1;
    QMap<QString, int> outcomes;    // edit outcome → count
    QHash<QString, QString> tokens; // token → outcome
    QList<qint64> editMs;
    QList<qint64> stopMs;
    int reconnectsOk = 0;
    int reconnectsFailed = 0;
    int messages = 0;
    qint64 firstFailure = 0; // ms since the epoch: the server away, as this person saw it
    qint64 lastFailure = 0;
    qint64 firstLandedAfter = 0;
};

// Fields are split on spaces: field 0 is milliseconds and field 1 the kind. run-stop lines carry
// the key, the state and the milliseconds; edit lines carry the token at 4, the outcome at 5 and
// the milliseconds at 6. A missing file gives an empty Journal.
Journal readJournal(const QString& folder) {
    Journal j;
    j.person = QFileInfo(folder).fileName();
    QFile file(folder + QStringLiteral("/journal.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return j;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '));
        if (f.size() < 2)
            continue;
        const qint64 at = f[0].toLongLong();
        const QString& what = f[1];
        if (what == QLatin1String("run-start")) {
            j.started << f[2];
        } else if (what == QLatin1String("run-stop")) {
            j.stopped << f[2];
            j.stopMs << f[4].toLongLong();
            if (f[3] == QLatin1String("written"))
                j.written << f[2];
        } else if (what == QLatin1String("run-written")) {
            j.written << f[2];
        } else if (what == QLatin1String("edit")) {
            const QString& outcome = f[5];
            j.tokens.insert(f[4], outcome);
            ++j.outcomes[outcome];
            // Failed or unknown edits set the span in which the server was away; only the first
            // landed edit after any failure is taken as its return.
            if (outcome == QLatin1String("failed") || outcome == QLatin1String("unknown")) {
                if (j.firstFailure == 0)
                    j.firstFailure = at;
                j.lastFailure = at;
            } else {
                j.editMs << f[6].toLongLong();
                if (j.lastFailure != 0 && j.firstLandedAfter == 0 &&
                    outcome == QLatin1String("landed"))
                    j.firstLandedAfter = at;
            }
        } else if (what == QLatin1String("reconnect")) {
            ++(f[2] == QLatin1String("ok") ? j.reconnectsOk : j.reconnectsFailed);
        } else if (what == QLatin1String("message")) {
            ++j.messages;
        } else if (what == QLatin1String("end")) {
            j.pendingAtEnd = f[3].toInt();
        }
    }
    return j;
}

qint64 percentile(QList<qint64> values, double p) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[qMin(values.size() - 1, qsizetype(p * double(values.size())))];
}

// Every token in the shared rows' notes, with how often it is there.
QHash<QString, int> tokensInDatabase() {
    // Both queries feed the same lambda, so a token counts once for each time it appears in any
    // office project or timesheet notes.
    QHash<QString, int> found;
    const auto take = [&found](const QSqlQuery& row) {
        for (const QString& token :
             row.value(0).toString().split(Office::TokenEnd(), Qt::SkipEmptyParts))
            ++found[token];
    };
    dmData->run(
        QStringLiteral("SELECT PR_NOTES FROM PROJECT WHERE PR_PK STARTING WITH '{OFFICE-P'"), {},
        take);
    dmData->run(
        QStringLiteral("SELECT TS_NOTES FROM TIMESHEET WHERE TS_PK STARTING WITH '{OFFICE-T'"), {},
        take);
    return found;
}

} // namespace

bool CheckOfficeLoad(const QStringList& personFolders) {
    QStringList faults;
    // Only rows whose keys do not start with {OFFICE- are counted, so these are the rows the timer
    // runs made.
    QHash<QString, QString> runRows; // key → user, the rows the runs made
    dmData->run(QStringLiteral("SELECT TS_PK, TS_USER FROM TIMESHEET "
                               "WHERE NOT TS_PK STARTING WITH '{OFFICE-'"),
                {}, [&runRows](const QSqlQuery& row) {
                    runRows.insert(row.value(0).toString(), row.value(1).toString());
                });
    const QHash<QString, int> inDatabase = tokensInDatabase();
    QHash<QString, QString> allTokens;
    QSet<QString> runKeys;
    out << "person  runs stopped written kept | edits landed changed deleted held failed "
           "unknown | edit ms p50 p95 max | stop ms max | reconnects ok/failed | server away as "
           "seen, back after (s)\n";
    for (const QString& folder : personFolders) {
        const Journal j = readJournal(folder);
        if (j.pendingAtEnd < 0)
            faults << QStringLiteral("%1 did not finish its journal (hung or ended early)")
                          .arg(j.person);
        QSet<QString> kept;
        // The ids the person's recovery file still keeps, so they are not yet known to be stored.
        for (const RunRecoveryEntry& e :
             RunRecoveryFile(folder + QStringLiteral("/timerrecovery.json")).read().entries)
            kept << e.id;
        // A stopped run must be stored under this person, stored or kept but never both, and in
        // the database if the journal said it was written.
        for (const QString& key : j.stopped) {
            runKeys << key;
            const bool inDb = runRows.contains(key);
            if (inDb && runRows.value(key) != j.person)
                faults << QStringLiteral("run %1 of %2 is stored as %3's")
                              .arg(key, j.person, runRows.value(key));
            if (!inDb && !kept.contains(key))
                faults
                    << QStringLiteral("run %1 of %2 is lost: no row, not kept").arg(key, j.person);
            if (inDb && kept.contains(key))
                faults << QStringLiteral("run %1 of %2 is written and still kept (it would be "
                                         "offered again)")
                              .arg(key, j.person);
            if (j.written.contains(key) && !inDb)
                faults << QStringLiteral("run %1 of %2 was said written but is not there")
                              .arg(key, j.person);
        }
        for (auto t = j.tokens.cbegin(); t != j.tokens.cend(); ++t)
            allTokens.insert(t.key(), t.value());
        // Both spans are in whole seconds; back is -1 when no edit landed after a failure.
        const qint64 away = j.firstFailure ? (j.lastFailure - j.firstFailure) / 1000 : 0;
        const qint64 back = j.firstLandedAfter ? (j.firstLandedAfter - j.lastFailure) / 1000 : -1;
        out << QStringLiteral("%1  %2 %3 %4 | %5 %6 %7 %8 %9 ")
                   .arg(j.person, -6)
                   .arg(j.stopped.size(), 4)
                   .arg(j.written.size(), 4)
                   .arg(kept.size(), 2)
                   .arg(j.tokens.size(), 4)
                   .arg(j.outcomes.value(QStringLiteral("landed")), 4)
                   .arg(j.outcomes.value(QStringLiteral("changed")), 3)
                   .arg(j.outcomes.value(QStringLiteral("deleted")), 2)
                   .arg(j.outcomes.value(QStringLiteral("held")), 2)
            << QStringLiteral("%1 %2 | %3 %4 %5 | %6 | %7/%8 | %9, %10\n")
                   .arg(j.outcomes.value(QStringLiteral("failed")), 3)
                   .arg(j.outcomes.value(QStringLiteral("unknown")), 2)
                   .arg(percentile(j.editMs, 0.5), 4)
                   .arg(percentile(j.editMs, 0.95), 4)
                   .arg(percentile(j.editMs, 1.0), 5)
                   .arg(percentile(j.stopMs, 1.0), 5)
                   .arg(j.reconnectsOk)
                   .arg(j.reconnectsFailed)
                   .arg(away)
                   .arg(back);
    }
    // A run row that no journal's stopped run accounts for was written twice or came from
    // elsewhere.
    for (auto r = runRows.cbegin(); r != runRows.cend(); ++r)
        if (!runKeys.contains(r.key()))
            faults << QStringLiteral("row %1 (%2) comes from no stopped run: doubled or stray")
                          .arg(r.key(), r.value());
    for (auto t = allTokens.cbegin(); t != allTokens.cend(); ++t) {
        const int times = inDatabase.value(t.key());
        const bool landed = t.value() == QLatin1String("landed");
        const bool maybe = t.value() == QLatin1String("unknown");
        // Landed edits must be there exactly once, unknown ones once or not at all, and all others
        // not at all.
        if ((landed && times != 1) || (!landed && !maybe && times != 0) || times > 1)
            faults << QStringLiteral("edit %1 (%2) is in the database %3 times")
                          .arg(t.key(), t.value())
                          .arg(times);
    }
    // Tokens found in notes that no journal names at all.
    for (auto t = inDatabase.cbegin(); t != inDatabase.cend(); ++t)
        if (!allTokens.contains(t.key()))
            faults << QStringLiteral("edit %1 is in the database but in no journal").arg(t.key());
    out << QStringLiteral("rows of runs: %1; edits in the database: %2\n")
               .arg(runRows.size())
               .arg(inDatabase.size());
    for (const QString& fault : std::as_const(faults))
        out << "FAULT: " << fault << '\n';
    out << (faults.isEmpty() ? "no run lost or doubled, no edit lost, doubled or stray\n" : "")
        << Qt::flush;
    return faults.isEmpty();
}
