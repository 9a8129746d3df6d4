#pragma once

#include <QDate>
#include <QStringList>

// The projects a person put on a week without hours (added with the project
// picker or copied from last week), kept with the main window's settings so
// that they are there again after a restart.
namespace WeekRowsKept {

// The keys of the projects kept on the week starting on `first`.
QStringList Keys(QDate first);
// Keeps these and only these; false when the settings file cannot be written.
bool Save(QDate first, const QStringList& keys);

} // namespace WeekRowsKept
