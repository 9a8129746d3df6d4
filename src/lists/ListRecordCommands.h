#pragma once

#include <QString>

#include <functional>
#include <memory>

class ERecordConflict;
class ListGrid;
class QWidget;
class TBaseDetailForm;
class TClientDataset;

// New, Edit and Delete on a list page. New and Edit open the table's dialog and
// then show the saved record current among the rows read again. Delete is
// refused while the task timer runs, asked once, and preceded by a backup where
// the options ask for one; the page then deletes the record with what hangs on
// it (its cascade) and calls Deleted, all in one transaction that first takes
// the record as the list read it: a record someone else changed or deleted
// meanwhile is left alone, and the person is told.
class ListRecordCommands {
public:
    // The page's part.
    struct Page {
        std::function<std::unique_ptr<TBaseDetailForm>(QWidget* parent)> dialog;
        std::function<QString()> keyField;
        // Asked before the transaction: whether the record may go (someone
        // may be timing on it).
        std::function<bool(const QString& key)> mayDelete;
        std::function<void(const QString& key)> deleteRecord;
        // After the rows changed.
        std::function<void()> refreshed;
    };

    ListRecordCommands(TClientDataset& rows, ListGrid& grid, Page page)
        : m_rows(rows), m_grid(grid), m_page(std::move(page)) {}

    void New(QWidget* window);
    void Edit(QWidget* window);
    void Delete();
    // The page deleted the record and its cascade; once they are committed
    // the rows are read again and drawn before the message, so the deleted
    // row is gone while it shows.
    void Deleted() { m_deleted = true; }

private:
    QString CurrentKey() const;
    void ShowSaved(const QString& key);
    void ShowDeleted();
    void ReadAgain();

    TClientDataset& m_rows;
    ListGrid& m_grid;
    Page m_page;
    bool m_deleted = false;
};
