#pragma once

#include "edit/TBaseDetailForm.h"

class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBTimeEdit;

// Adds or changes one thing to do: its title, when it is due, a description,
// its priority, category and status, and whether it is done. Nothing is
// required; a new task is not completed. Category and status offer the values
// of their list files.
class TTodoDetailForm : public TBaseDetailForm {
    Q_OBJECT

public:
    explicit TTodoDetailForm(QWidget* parent = nullptr);

protected:
    QString GetKeyField() const override { return QStringLiteral("TO_PK"); }
    QString GetTableName() const override { return QStringLiteral("TODOLIST"); }
    void InitForm() override;
    void DetailDatasetAfterInsert() override;

private:
    TDBEdit* DBAdvEdit1;
    TDBDateEdit* ODDBPopupCalendar1;
    TDBTimeEdit* ODDBTimePicker1;
    TDBMemo* DBMemo1;
    TDBComboBox* cbToDoPriority;
    TDBComboBox* cbToDoCategory;
    TDBComboBox* cbToDoStatus;
    TDBCheckBox* DBCheckBox1;
};
