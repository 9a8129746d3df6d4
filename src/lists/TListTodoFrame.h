#pragma once

#include "lists/TBaseListFrame.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class TDateEdit;

// The things to do, ordered by when they are due: a search by due date (on or
// after it), priority and category, a box that hides the completed tasks, and
// four printed lists (all tasks, by category, by priority, by status).
class TListTodoFrame : public TBaseListFrame {
    Q_OBJECT

protected:
    explicit TListTodoFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("TODOLIST"); }
    QString GetKeyField() const override { return QStringLiteral("TO_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    // Find runs with nothing set too: it then shows every task.
    int CountSearchCriteria() override { return 1; }
    void ClearSearchFields() override;
    void ApplyFilter() override;
    void PrepareReport() override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    // TO_DUETIME prints empty for a task due at midnight or at no time;
    // TaskCount: how many tasks the list holds; GroupTitle and GroupCount: the
    // category, priority or status of the current task ("(none)" for none)
    // and how many tasks share it.
    std::optional<QString> ReporterGetValue(const QString& Name) override;

    TDateEdit* TaskDate;
    QComboBox* cbPriority;
    QComboBox* cbCategory;
    QCheckBox* JvCheckBox1;

private:
    void JvCheckBox1Click();

    // The field a printed list groups by (none for the plain list) and the
    // number of tasks of each of its values.
    QString FGroupField;
    QHash<QString, int> FGroupCounts;
};
