#pragma once

#include <QString>

// A run whose project someone else deleted while it was timed: says why it
// cannot be recorded and asks whether to record it on another project, at its
// Stop as at its recovery. No keeps the run waiting for the next start.
bool RecordElsewhereWanted(const QString& why);
