/*
 * Keeps a list page's row order. A column click builds an in-memory index that switches between
 * ascending and descending and saves the choice to the grid settings. The kept order is read back
 * for the statement. Text is re-sorted in folded order when the options ask for it, and the header
 * shows which column and direction are in use. Index names are the field plus a suffix, which
 * ShowIndicator strips off to find the column again.
 */
#include "lists/ListSortOrder.h"

#include "base/TProgramOptions.h"
#include "dataset/TClientDataset.h"
#include "lists/ListGrid.h"
#include "lists/ListGridModel.h"
#include "platform/LayoutNotSaved.h"

#include <QHeaderView>

namespace {

// Both suffixes have the same length, which ShowIndicator relies on when it chops either one off.
const QString AscendingSuffix = QStringLiteral("__IdxA");
const QString DescendingSuffix = QStringLiteral("__IdxD");

} // namespace

bool ListSortOrder::SortBy(const QString& field) {
    if (!m_rows.active() || !m_rows.hasField(field))
        return false;
    const FieldType type = m_rows.fieldType(field);
    if (type == FieldType::Memo || type == FieldType::Blob)
        return false;
    // Descending only when the current index is this field's ascending one: the first click sorts
    // ascending, the second descending, and the third ascending again.
    const bool descending = m_rows.indexName() == field + AscendingSuffix;
    const QString name = field + (descending ? DescendingSuffix : AscendingSuffix);
    m_rows.addIndex(name, field, descending);
    m_grid.WithoutUpdates([this, &name] { m_rows.setIndexName(name); });
    QString error;
    // A failed save is only reported; the sort stays applied and the result is still true.
    if (!m_grid.Settings().SaveSortOrder(
            field, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"), &error))
        TellLayoutNotSaved(ListGridSettings::FileName(), error);
    return true;
}

QString ListSortOrder::Stored() const {
    const QString stored = m_grid.Settings().ReadSortOrder();
    // "NAME DESC" gives NAME and DESC; a missing part reads as an empty string.
    const QStringList parts = stored.split(QLatin1Char(' '));
    const QString field = parts.value(0);
    const QString direction = parts.value(1);
    const QList<ListGridModel::Column>& columns = m_grid.Model()->columns();
    const bool known =
        std::any_of(columns.cbegin(), columns.cend(),
                    [&](const ListGridModel::Column& column) { return column.field == field; });
    // Anything else, such as "NAME" alone or a column the grid no longer has, yields the single
    // blank.
    if (parts.size() != 2 || !known ||
        (direction != QLatin1String("ASC") && direction != QLatin1String("DESC")))
        return QStringLiteral(" ");
    return stored;
}

void ListSortOrder::FollowTextOrder(const QString& sortFields, const QString& sortDirection) {
    const bool fold = options->SearchIgnoresCase;
    // The text order is set on every call, before any of the checks that follow.
    m_rows.setTextOrder(fold ? DatasetRowStore::TextOrder::IgnoringCaseAndAccents
                             : DatasetRowStore::TextOrder::CodePoints);
    // Re-sorts only when folding is on, the list is open and no column-click index is active.
    if (!fold || !m_rows.active() || !m_rows.indexName().isEmpty())
        return;
    QStringList fields;
    QList<bool> descending;
    bool texts = false;
    // "A, B DESC": the direction belongs to the field before it.
    for (const QString& part : QString(sortFields + QLatin1Char(' ') + sortDirection).split(u',')) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        // A word that is not one of the rows' fields leaves the whole order to the engine.
        if (!m_rows.hasField(words.first()))
            return; // an order the rows cannot follow stays the engine's
        fields << words.first();
        descending << (words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
        texts = texts || m_rows.fieldType(words.first()) == FieldType::String;
    }
    // Re-sorted only when at least one field holds text; numbers and dates already come in the
    // right order.
    if (texts)
        m_grid.WithoutUpdates([&] { m_rows.setSortFields(fields, descending); });
}

void ListSortOrder::ShowIndicator(const QString& sortFields, const QString& sortDirection) const {
    QHeaderView* titles = m_grid.horizontalHeader();
    QString field;
    bool descending = false;
    const QString index = m_rows.indexName();
    if (!index.isEmpty()) {
        // "NAME__IdxD" gives NAME, descending.
        field = index.chopped(AscendingSuffix.size());
        descending = index.endsWith(DescendingSuffix);
    } else if (sortDirection.isEmpty()) {
        const QStringList parts = sortFields.split(QLatin1Char(' '));
        field = parts.value(0);
        descending = parts.value(1) == QLatin1String("DESC");
    }
    const QList<ListGridModel::Column>& columns = m_grid.Model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field == field) {
            titles->setSortIndicatorShown(true);
            titles->setSortIndicator(i, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    }
    // Hidden when no column matches the field.
    titles->setSortIndicatorShown(false);
}
