#pragma once

#include "timer/ProjectRow.h"

#include <QList>
#include <QString>

// The records a command names by their names, as a person types them. Each
// throws CommandFailure when the name matches none (with the near names) or
// more than one (with what tells them apart).
namespace NamedChoice {

// Every project a timesheet can be written for, as the dialog's picker
// offers them: the projects of every client that are no sub-projects, by name.
QList<ProjectRow> AllProjects();
// The projects of the clients the name matches.
QList<ProjectRow> OfClient(const QList<ProjectRow>& projects, const QString& client);
// The project among `projects`, of the client when one is named.
ProjectRow Project(const QList<ProjectRow>& projects, const QString& project,
                   const QString& client);

struct Category {
    QString key;
    QString name;
};
// Every task category, by name.
QList<Category> TaskCategories();
// The task category of the name, among every category there is.
Category TaskCategory(const QString& name);

// Every client's name, and every project's name (of the client written so,
// when one is given).
QStringList ClientNames();
QStringList ProjectNames(const QString& client = QString());

// The name among `names` that `typed` stands for, as it is written there
// (exactly, else in any letter case), for a search that takes a name as it is
// stored. Empty text and a pattern holding "%" stay as typed. `what` names
// the kind ("client") in the refusals.
QString Written(const QString& what, const QString& typed, const QStringList& names);
// The same for a search of the names that begin with `typed`: the beginning
// as the names write it.
QString WrittenStart(const QString& what, const QString& typed, const QStringList& names);

} // namespace NamedChoice
