#pragma once

#include <QString>

class TClientDataset;

// What a command over a list's rows makes sure of first.
namespace ListRows {

// Whether the list holds rows; an empty one tells so, with what the command
// cannot do then ("there is nothing to print.").
bool Exist(const TClientDataset& rows, const QString& cannot);

// Whether the list holds every row of its statement; one whose rows stopped
// coming tells so, with what the command cannot do then, and asks for a Refresh.
bool Whole(const TClientDataset& rows, const QString& cannot);

// The rest of the rows of a list still reading them, under the wait cursor.
void Complete(TClientDataset& rows);

} // namespace ListRows
