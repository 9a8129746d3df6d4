#pragma once

#include <QString>

// The project and the client a timesheet, an expense or a timed run is
// recorded on, as they are now: someone else may have deleted them since they
// were chosen, and no row may point at one that is gone.
namespace ParentRows {

// What is gone, in words ("the project \"Canal\""), checked in the caller's
// transaction when there is one; empty when both are there. An empty key
// misses nothing. Throws EDatabaseError.
QString Gone(const QString& projectKey, const QString& projectName, const QString& clientKey,
             const QString& clientName);

// Throws EDatabaseError, in words, when Gone names anything.
void Require(const QString& projectKey, const QString& projectName, const QString& clientKey,
             const QString& clientName);

} // namespace ParentRows
