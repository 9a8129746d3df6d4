#pragma once

#include <QString>

#include <functional>
#include <memory>

class ListGrid;
class QWidget;
class TBaseDetailForm;
class TClientDataset;

// New, Edit and Delete on a list page. New and Edit open the table's dialog and
// then show the saved record current among the rows read again. Delete is
// refused while the task timer runs, asked once, and preceded by a backup where
// the options ask for one; the page then deletes the record with what hangs on
// it (its cascade) and calls Deleted.
class ListRecordCommands {
public:
    // The page's part.
    struct Page {
        std::function<std::unique_ptr<TBaseDetailForm>(QWidget* parent)> dialog;
        std::function<QString()> keyField;
        std::function<void(const QString& key)> deleteRecord;
        // After the rows changed.
        std::function<void()> refreshed;
    };

    ListRecordCommands(TClientDataset& rows, ListGrid& grid, Page page)
        : m_rows(rows), m_grid(grid), m_page(std::move(page)) {}

    void New(QWidget* window);
    void Edit(QWidget* window);
    void Delete();
    // The record and its cascade are gone: the rows are read again and drawn
    // before the message, so the deleted row is gone while it shows.
    void Deleted();

private:
    QString CurrentKey() const;
    void ShowSaved(const QString& key);

    TClientDataset& m_rows;
    ListGrid& m_grid;
    Page m_page;
};
