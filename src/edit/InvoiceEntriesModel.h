#pragma once

#include "invoices/BillableEntry.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The entries an invoice may bill, each with a tick: the date, time or expense,
// project, category, time worked, rate, the amount the draft bills for it
// (nothing while unticked, "left out" when it bills nothing), and notes.
class InvoiceEntriesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Every entry ticked.
    void SetEntries(QList<BillableEntry> entries);
    void TickAll(bool ticked);
    QList<BillableEntry> Ticked() const;
    // What the draft of the ticked entries bills for each.
    void ShowBilling(const QList<BilledEntry>& billed);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void TicksChanged();

private:
    QString text(int row, int column) const;

    QList<BillableEntry> m_entries;
    QList<bool> m_ticked;
    QHash<QString, qint64> m_billed; // by kind and key
};
