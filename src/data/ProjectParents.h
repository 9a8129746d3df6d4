#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Sub-projects: a project may be placed under a top-level project of its own
// client, one level deep, as the operations that move a project's
// sub-projects and timesheets to another client expect. So no project is
// ever its own ancestor. Every function throws EDatabaseError.
namespace ProjectParents {

struct Choice {
    QString key;
    QString name;
};

// The projects the project may be placed under: the client's top-level
// projects other than itself, by name. An empty project key is a new project.
QList<Choice> Choices(const QString& clientKey, const QString& projectKey);
// Why the project may not be placed under that parent, in words; empty when
// it may, and for no parent.
QString Refusal(const QString& projectKey, const QString& clientKey, const QString& parentKey);
// The keys of the project's sub-projects.
QStringList Children(const QString& projectKey);
// The name of each sub-project's parent, by the sub-project's key.
QHash<QString, QString> ParentNames();

} // namespace ProjectParents
