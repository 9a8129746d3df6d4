/*
 * Table model of the entries an invoice may bill, with a check box in each row's Date column.
 * Ticks live in m_ticked, kept parallel to m_entries by row. SetEntries replaces the list and
 * ticks every row. ShowBilling stores the cents billed per entry, keyed by kind and key. The
 * Billed column looks those cents up for ticked rows only. TicksChanged is emitted after every
 * change of ticks, so listeners can read the new Ticked() set.
 */
#include "edit/InvoiceEntriesModel.h"

#include "base/SharedHelpers.h"
#include "invoices/InvoiceMoney.h"
#include "platform/DurationText.h"
#include "platform/FormatDateTime.h"

namespace {

// The column order matches Titles and the cases in text.
enum Column { Date, Kind, Project, Category, Time, Rate, Billed, Notes, ColumnCount };

const char* const Titles[] = {"Date", "Kind", "Project", "Category",
                              "Time", "Rate", "Billed",  "Notes"};

// A timesheet and an expense could share a key: they are apart here.
QString billedKey(const BillableEntry& e) {
    // For example, a timesheet and an expense both keyed 7 become T7 and E7.
    return (e.kind == BillableEntry::Kind::Timesheet ? QStringLiteral("T") : QStringLiteral("E")) +
           e.key;
}

} // namespace

void InvoiceEntriesModel::SetEntries(QList<BillableEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    // A fresh tick list of the same length keeps m_ticked in step with m_entries, since text, data
    // and Ticked index both lists by row.
    m_ticked = QList<bool>(m_entries.size(), true);
    endResetModel();
    emit TicksChanged();
}

void InvoiceEntriesModel::TickAll(bool ticked) {
    m_ticked.fill(ticked);
    // No dataChanged is sent on an empty model, where index(rowCount() - 1, ...) would point at
    // row -1.
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, Date), index(rowCount() - 1, Date), {Qt::CheckStateRole});
    emit TicksChanged();
}

void InvoiceEntriesModel::ShowBilling(const QList<BilledEntry>& billed) {
    // Entries missing from billed then read as "left out" while ticked.
    m_billed.clear();
    for (const BilledEntry& b : billed)
        m_billed.insert(billedKey(b.entry), b.cents);
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, Billed), index(rowCount() - 1, Billed), {Qt::DisplayRole});
}

QList<BillableEntry> InvoiceEntriesModel::Ticked() const {
    QList<BillableEntry> ticked;
    // The result keeps the entries' order.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_ticked[i])
            ticked << m_entries[i];
    }
    return ticked;
}

int InvoiceEntriesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

int InvoiceEntriesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString InvoiceEntriesModel::text(int row, int column) const {
    const BillableEntry& e = m_entries[row];
    const bool time = e.kind == BillableEntry::Kind::Timesheet;
    switch (column) {
    case Date:
        return FormatDateFullYear(DateTime::fromDate(e.date));
    case Kind:
        return time ? QStringLiteral("Time") : QStringLiteral("Expense");
    case Project:
        return e.projectName;
    case Category:
        return e.categoryName;
    case Time:
        return time ? FormatDuration(e.worked) : QString();
    case Rate:
        return time ? FormatRate(e.rate) : QString();
    case Billed: {
        // Unticked rows show nothing under Billed, whatever the last billing held.
        if (!m_ticked[row])
            return QString();
        const auto billed = m_billed.constFind(billedKey(e));
        // A ticked entry absent from the billing reads "left out"; otherwise its cents are turned
        // into an amount and formatted.
        return billed == m_billed.constEnd() ? QStringLiteral("left out")
                                             : FormatAmount(InvoiceMoney::AmountOf(*billed));
    }
    case Notes:
        // Only the first line of the notes is shown, so each row stays one line high.
        return e.text.section(QLatin1Char('\n'), 0, 0);
    }
    return QString();
}

QVariant InvoiceEntriesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    // Only the Date column carries the check box.
    if (role == Qt::CheckStateRole && index.column() == Date)
        return m_ticked[index.row()] ? Qt::Checked : Qt::Unchecked;
    // Time, Rate and Billed hold numbers and align right.
    if (role == Qt::TextAlignmentRole && index.column() >= Time && index.column() <= Billed)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool InvoiceEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Date || role != Qt::CheckStateRole)
        return false;
    // Any value but Checked, partly checked included, unticks the row.
    m_ticked[index.row()] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit TicksChanged();
    return true;
}

Qt::ItemFlags InvoiceEntriesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Date)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant InvoiceEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= ColumnCount)
        return {};
    return QLatin1String(Titles[section]);
}
