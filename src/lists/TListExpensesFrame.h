#pragma once

#include "lists/TBaseListFrame.h"

#include <QHash>

class QComboBox;
class QLabel;
class TDateEdit;
class TMineOnlyBox;
class TUnbilledOnlyBox;
class TTagSearchBox;
class TUserSearchBox;

// The expenses, billed to a project, to a client alone or to nobody: a search
// by date (on or after it), expense type, category and payment type, the total
// of the amounts shown, and five printed listings, each with a total for every
// group and one for all.
class TListExpensesFrame : public TBaseListFrame {
    Q_OBJECT

protected:
    explicit TListExpensesFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("EXPENSES"); }
    QString GetKeyField() const override { return QStringLiteral("EX_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    void ClearSearchFields() override;
    int CountSearchCriteria() override;
    // A billed expense stays: its invoice holds it.
    void DeleteRecord(const QString& Key) override;
    void ApplyFilter() override;
    void ListRefreshed() override;
    void PrepareReport() override;
    QString DBAdvStringGrid1GetDisplText(const QString& Field, const QVariant& Value,
                                         const QString& Text) const override;
    // GroupKey and GroupName of the current row (a month of the plain list, or
    // its category, payment type, expense type or client), GroupTotal of its
    // group, GrandTotal of the listing, ExpenseAmount of the row, ExpenseCount.
    std::optional<QString> ReporterGetValue(const QString& Name) override;

    TDateEdit* ExpenseDate;
    QComboBox* cbExpenseType;
    QComboBox* cbCategory;
    QComboBox* cbPaymentType;
    QLabel* TotalExpenseLabel;
    TUnbilledOnlyBox* UnbilledOnly;
    TMineOnlyBox* MineOnly;
    TUserSearchBox* UserName;
    TTagSearchBox* TagSearch;

private:
    // The type, category and payment type lists, each with the field it compares.
    QList<std::pair<QComboBox*, QString>> SearchLists() const;
    QString GroupKey() const;
    QString GroupName() const;

    QHash<QString, double> m_groupTotals;
    double m_grandTotal = 0;
};
