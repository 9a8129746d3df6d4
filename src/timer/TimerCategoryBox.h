#pragma once

#include <QGroupBox>

class QAction;
class TDBLookupComboBox;
class TErrorProvider;

// The task category a run is timed under: a lookup over the data module's
// categories with the command that adds one beside it. Start needs one chosen;
// the lookup is marked until then.
class TimerCategoryBox : public QGroupBox {
    Q_OBJECT

public:
    // `add` is the page's Category command, which runs AddCategory.
    TimerCategoryBox(QAction* add, QWidget* parent);

    TDBLookupComboBox* Lookup() const { return m_lookup; }
    QString CategoryKey() const;
    void Choose(const QString& key);
    bool HasCategories() const;
    // The dialog for a new category; one added is chosen at once.
    void AddCategory();

    // False, with the lookup marked and given the focus, when none is chosen.
    bool Check();
    void ClearMark();

signals:
    void categoryAdded();

private:
    TDBLookupComboBox* m_lookup;
    TErrorProvider* m_errors;
};
