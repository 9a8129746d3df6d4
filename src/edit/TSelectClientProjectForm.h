#pragma once

#include "edit/TTreeData.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;
class TClientDataset;

// Picks a client, or one of a client's projects (sub-projects under their parent), from a
// tree. After an accepted dialog the Selected... results name the choice; a client chosen on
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

    // What the calling box holds now, selected as the tree opens: its project
    // where the tree lists it, else its client, else the first client. By key, or
    // by name where the box holds only a name (letter case aside; a name typed in
    // part finds the first client whose name holds it).
    void SelectCurrent(const QString& clientKey, const QString& projectKey = QString());
    void SelectCurrentNamed(const QString& clientName, const QString& projectName = QString());

private:
    void createActions();
    void createLayout();
    void FormCreate();
    void BuildTree();
    QTreeWidgetItem* FindCurrent() const;
    void ShowCurrent();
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

    // The node to select, by key or by name.
    QString FCurrentClientKey;
    QString FCurrentProjectKey;
    QString FCurrentClientName;
    QString FCurrentProjectName;

    QString FSelectedClientKey;
    QString FSelectedClientName;
    QString FSelectedProjectKey;
    QString FSelectedProjectName;
    double FSelectedRate = 0.0;
};
