#pragma once

#include <QStringList>

// Clears what a kill or a power cut left behind: the temporary files of the
// program's own files written half-way, and the files of a backup or restore
// cut short. At start, once the options are read and before the database opens.
// Returns what the person is to be told: a sentence for each backup or restore
// cut short.
QStringList RemoveLeftoverFiles();
