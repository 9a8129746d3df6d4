#pragma once

#include "edit/TTreeData.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class TClientDataset;

// Picks a client, or one of a client's top-level projects, from a tree. After an
// accepted dialog the Selected... results name the choice; a client chosen on
// its own leaves the project results empty and gives the client's default rate.
class TSelectClientProjectForm : public QDialog {
    Q_OBJECT

public:
    // The calling dialog decides what may be chosen: the timesheet dialog needs a project.
    explicit TSelectClientProjectForm(QWidget* callingDialog = nullptr);

    QString SelectedClientKey() const { return FSelectedClientKey; }
    QString SelectedClientName() const { return FSelectedClientName; }
    QString SelectedProjectKey() const { return FSelectedProjectKey; }
    QString SelectedProjectName() const { return FSelectedProjectName; }
    double SelectedRate() const { return FSelectedRate; }

private:
    void createActions();
    void createLayout();
    void FormCreate();
    void BuildTree();
    QTreeWidgetItem* addNode(QTreeWidgetItem* item, const TTreeData& data);
    void SelectActionExecute();
    void cbShowHideClick();
    void ExpandSelectionActionExecute();
    void CollapseSelectionActionExecute();
    bool callerNeedsProject() const;

    QWidget* FCallingDialog;
    TClientDataset* ClientDataSet1;
    TClientDataset* ClientDataSet2;

    QTreeWidget* ProjectTree = nullptr;
    QCheckBox* cbShowHide = nullptr;
    QAction* SelectAction = nullptr;
    QAction* ExpandSelectionAction = nullptr;
    QAction* CollapseSelectionAction = nullptr;
    QAction* ExpandAllAction = nullptr;
    QAction* CollapseAllAction = nullptr;

    QString FSelectedClientKey;
    QString FSelectedClientName;
    QString FSelectedProjectKey;
    QString FSelectedProjectName;
    double FSelectedRate = 0.0;
};
