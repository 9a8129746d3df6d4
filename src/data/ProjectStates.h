#pragma once

#include <QString>

// The project states the program acts on; the rest of the status list is the
// person's own.
namespace ProjectStates {

inline const QString InProgress = QStringLiteral("IN PROGRESS");
inline const QString NotYetStarted = QStringLiteral("NOT YET STARTED");

} // namespace ProjectStates
