#pragma once

#include <QCheckBox>

class TSQLFilter;

// The search choice of the timesheets and expenses lists that keeps only the
// rows of the person at this desktop; the list reads its rows again when it
// changes. Rows from before names were kept belong to nobody and show only
// without it.
class TMineOnlyBox : public QCheckBox {
    Q_OBJECT

public:
    TMineOnlyBox();
    // Rows whose owner column holds the person's name, when ticked.
    void AddCondition(TSQLFilter& filter, const QString& ownerColumn) const;
};
