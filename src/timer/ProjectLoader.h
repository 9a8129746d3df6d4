#pragma once

#include "timer/ProjectRow.h"

#include <QList>

// Reads the projects that the task timer offers, with their clients, by name.
namespace ProjectLoader {

// "ACTIVE" loads the projects in progress, any other value every project with a status.
QString statement(const QString& loadProjects);

// Throws EDatabaseError when the database refuses the statement.
QList<ProjectRow> load(const QString& loadProjects);

} // namespace ProjectLoader
