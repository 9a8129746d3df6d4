/*
 * Keeps the TIMERRUN table in step with the timers running on this computer, and reads it before a
 * project or client is deleted. Announce, Withdraw and ForgetPerson go through quietly, so a
 * failing database never stops a timer. The reads, and the deletes that go with a project or
 * client, throw like any other data module call.
 */
#include "data/RunningTimers.h"

#include "data/TdmData.h"
#include "dataset/DatabaseError.h"
#include "platform/FormatDateTime.h"
#include "platform/MessageBox.h"

#include <QSqlQuery>

namespace {

// Matches runs on the project itself or on any project whose parent it is. One level is enough,
// since ProjectParents lets no sub-project have sub-projects.
const QString OfProject = QStringLiteral("(TR_PR = :KEY OR TR_PR IN "
                                         "(SELECT PR_PK FROM PROJECT WHERE PR_PR = :KEY))");
// Matches runs on the client itself or on any of its projects, sub-projects included, as they
// carry the same client in PR_CL.
const QString OfClient =
    QStringLiteral("(TR_CL = :KEY OR TR_PR IN (SELECT PR_PK FROM PROJECT WHERE PR_CL = :KEY))");

QList<RunningTimers::Run> runsWhere(const QString& condition, const QString& key) {
    QList<RunningTimers::Run> runs;
    dmData->run(QStringLiteral("SELECT TR_USER, TR_STARTDATE FROM TIMERRUN WHERE ") + condition +
                    QStringLiteral(" ORDER BY TR_STARTDATE"),
                {{QStringLiteral("KEY"), key}}, [&runs](const QSqlQuery& row) {
                    runs << RunningTimers::Run{row.value(0).toString(),
                                               DateTime::fromQDateTime(row.value(1).toDateTime())};
                });
    return runs;
}

// A row that cannot be written or removed now changes nothing of the run.
void quietly(const QString& sql, const QVariantMap& params) {
    // Without a data module there is no database to tell, and nothing is done.
    if (!dmData)
        return;
    try {
        dmData->run(sql, params);
    } catch (const EDatabaseError&) {
    }
}

} // namespace

namespace RunningTimers {

void Announce(const QString& key, const QString& projectKey, const QString& clientKey,
              const QString& person, TDateTime started) {
    // MATCHING on the key means a repeat announce of the same run, as after recovery, replaces its
    // row instead of failing or adding another.
    quietly(QStringLiteral("UPDATE OR INSERT INTO TIMERRUN (TR_PK, TR_PR, TR_CL, TR_USER, "
                           "TR_STARTDATE) VALUES (:PK, :PR, :CL, :USR, :STARTED) MATCHING (TR_PK)"),
            {{QStringLiteral("PK"), key},
             {QStringLiteral("PR"), projectKey},
             {QStringLiteral("CL"), clientKey},
             {QStringLiteral("USR"), person},
             {QStringLiteral("STARTED"), DateTime::toQDateTime(started)}});
}

void Withdraw(const QString& key) {
    quietly(QStringLiteral("DELETE FROM TIMERRUN WHERE TR_PK = :PK"),
            {{QStringLiteral("PK"), key}});
}

void ForgetPerson(const QString& person) {
    quietly(QStringLiteral("DELETE FROM TIMERRUN WHERE TR_USER = :USR"),
            {{QStringLiteral("USR"), person}});
}

QList<Run> OnProject(const QString& projectKey) {
    return runsWhere(OfProject, projectKey);
}

QList<Run> OnClient(const QString& clientKey) {
    return runsWhere(OfClient, clientKey);
}

bool AgreeToDelete(const QList<Run>& runs, const QString& what) {
    if (runs.isEmpty())
        return true;
    QStringList who;
    // Each run becomes "person (since start)", and the runs are joined by commas in start order.
    for (const Run& run : runs)
        who << QStringLiteral("%1 (since %2)")
                   .arg(run.person, FormatDateTime(QString(), run.started));
    // Only Yes agrees to the delete; any other answer keeps the item.
    return ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                       QStringLiteral("Someone is timing a run on %1 right now: %2. If it is "
                                      "deleted, their run cannot be recorded on it and they must "
                                      "choose another project when they stop.\r\n\r\nDelete it "
                                      "all the same?")
                           .arg(what, who.join(QStringLiteral(", "))),
                       YesButton | NoAnswerButton) == YesButton;
}

void ForgetProject(const QString& projectKey) {
    // This is not done quietly: a failure throws, so it fails together with the deletion it
    // belongs to.
    dmData->run(QStringLiteral("DELETE FROM TIMERRUN WHERE ") + OfProject,
                {{QStringLiteral("KEY"), projectKey}});
}

void ForgetClient(const QString& clientKey) {
    dmData->run(QStringLiteral("DELETE FROM TIMERRUN WHERE ") + OfClient,
                {{QStringLiteral("KEY"), clientKey}});
}

} // namespace RunningTimers
