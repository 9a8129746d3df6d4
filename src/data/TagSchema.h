#pragma once

#include "data/InvoiceSchema.h"

// Tags: one table of names, shared by everyone on the database, and a table
// of links for each kind of row that carries them. A row's tags are links by
// key, so renaming a tag reaches every row; deleting a row or a tag deletes
// its links.
namespace TagSchema {

// The tags, then the links of timesheets and of expenses, then the views of
// each row's tags as one text: the order they are made in, each needing the
// ones before.
const QList<InvoiceSchema::Table>& Tables();
// The columns the views gained after they were first made: a view without its
// column is made again.
const QList<InvoiceSchema::Column>& LaterViewColumns();

} // namespace TagSchema
