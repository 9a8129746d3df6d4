#pragma once

#include <QLineEdit>

// The search field of the timesheets and expenses lists for whose rows to show:
// the owners whose names begin with its text.
class TUserSearchBox : public QLineEdit {
    Q_OBJECT

public:
    TUserSearchBox();
    // A filter condition on the owner column; empty while the field is.
    QString FilterCondition(const QString& ownerColumn) const;
};
