#pragma once

#include "widgets/TagsEdit.h"

// The search field of the timesheets and expenses lists for the rows holding
// every one of the tags typed, in any letter case.
class TTagSearchBox : public TagsEdit {
    Q_OBJECT

public:
    TTagSearchBox();
    // Reads the tags offered while typing again; a failed read offers none.
    void ReadKnownTags();
    // A filter condition on the column of a row's tag keys, as the tags' view
    // writes them; empty while the field is. The tags are read afresh, so
    // that one made since the list was read is found in any letter case.
    QString FilterCondition(const QString& tagKeysColumn) const;
};
