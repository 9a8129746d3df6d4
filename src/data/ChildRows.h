#pragma once

#include <QString>

// What refers to a project or a client besides the timesheets deleted with
// it: sub-projects, expenses and stored files are records of their own, and
// deleting their parent would leave them pointing at nothing, out of every list.
namespace ChildRows {

// In words ("2 sub-projects (Design, Build) and 3 expenses"); empty when
// nothing refers to it. Throws EDatabaseError.
QString OfProject(const QString& projectKey);
// The client's own expenses and stored files and those of its projects.
QString OfClient(const QString& clientKey);

} // namespace ChildRows
