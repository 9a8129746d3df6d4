#pragma once

#include <QCheckBox>

class TSQLFilter;

// The search choice of the timesheets and expenses lists that leaves out the
// rows an invoice bills; the list reads its rows again when it changes.
class TUnbilledOnlyBox : public QCheckBox {
    Q_OBJECT

public:
    TUnbilledOnlyBox();
    // Rows whose invoice column is empty, when ticked.
    void AddCondition(TSQLFilter& filter, const QString& invoiceColumn) const;
};
