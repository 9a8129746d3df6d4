/*
 * Builds the query for the timer's project list and reads its result into ProjectRow values.
 * statement only makes the SQL text; load runs it and walks the dataset from first to eof, one
 * ProjectRow for each project joined to its client.
 */
#include "timer/ProjectLoader.h"

#include "data/ProjectStates.h"
#include "dataset/TClientDataset.h"
#include "timer/RateText.h"

namespace ProjectLoader {

QString statement(const QString& loadProjects) {
    // Any value other than "ACTIVE" uses "%", which LIKE matches against every non-null status.
    const QString pattern =
        loadProjects == QLatin1String("ACTIVE") ? ProjectStates::InProgress : QStringLiteral("%");
    return QStringLiteral("SELECT * FROM PROJECT\n"
                          "INNER JOIN CLIENT ON CL_PK = PR_CL\n"
                          "WHERE PR_STATUS LIKE'%1'\n"
                          "ORDER BY PR_NAME ASC")
        .arg(pattern);
}

QList<ProjectRow> load(const QString& loadProjects) {
    TClientDataset projects;
    projects.setCommandText(statement(loadProjects));
    // The grid shows no notes or descriptions: not read at all.
    projects.setDeferredBlobs(true);
    projects.open();
    QList<ProjectRow> rows;
    for (projects.first(); !projects.eof(); projects.next()) {
        ProjectRow row;
        row.clientName = projects.asString(QStringLiteral("CL_NAME"));
        row.projectName = projects.asString(QStringLiteral("PR_NAME"));
        row.projectKey = projects.asString(QStringLiteral("PR_PK"));
        row.clientKey = projects.asString(QStringLiteral("PR_CL"));
        // A rate that is zero, negative or not finite is shown as 0 by RateText::format.
        row.rateText = RateText::format(projects.asFloat(QStringLiteral("PR_RATE")));
        rows << row;
    }
    return rows;
}

} // namespace ProjectLoader
