/*
 * A fixed-size picker that shows every client as a top-level tree node, with projects and
 * sub-projects beneath. The data comes from two datasets opened once in FormCreate. Each node
 * carries a TTreeData with key, name and rate under NodeDataRole. The caller may preselect a node
 * by keys or by typed names, and ShowCurrent highlights it after each such call and after each
 * rebuild. Select fills the FSelected fields from the current node and accepts, and the check box
 * rebuilds the tree while keeping the current choice.
 */
#include "edit/TSelectClientProjectForm.h"

#include "base/StringTable.h"
#include "data/ProjectStates.h"
#include "dataset/TClientDataset.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "widgets/DialogLayout.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/TActionButton.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The item data role that holds each node's TTreeData in column 0.
constexpr int NodeDataRole = Qt::UserRole;

TTreeData nodeData(const QTreeWidgetItem* item) {
    return item->data(0, NodeDataRole).value<TTreeData>();
}

// The client node a node is under, or the node itself.
const QTreeWidgetItem* clientNode(const QTreeWidgetItem* item) {
    while (item->parent())
        item = item->parent();
    return item;
}

// The project node under this one that answers, at any depth.
QTreeWidgetItem* findProject(QTreeWidgetItem* under,
                             const std::function<bool(const QTreeWidgetItem*)>& wanted) {
    // The search is depth first, in tree order: a project is tested before its own sub-projects,
    // and the first match wins.
    for (int p = 0; p < under->childCount(); ++p) {
        QTreeWidgetItem* project = under->child(p);
        if (wanted(project))
            return project;
        if (QTreeWidgetItem* found = findProject(project, wanted))
            return found;
    }
    return nullptr;
}

// Collapses the children before the item itself, down to every leaf, so that reopening a node
// shows its branch folded.
void collapseBranch(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        collapseBranch(item->child(i));
    item->setExpanded(false);
}

QAction* newAction(QObject* parent, const char* name, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

// FCallingDialog is kept to decide whether a project must be chosen. The dialog owns both
// datasets.
TSelectClientProjectForm::TSelectClientProjectForm(QWidget* callingDialog)
    : QDialog(callingDialog), FCallingDialog(callingDialog),
      ClientDataSet1(new TClientDataset(this)), ClientDataSet2(new TClientDataset(this)) {
    setObjectName(QStringLiteral("SelectClientProjectForm"));
    SetHelpPage(this, QStringLiteral("choose-client-project"));
    // A fixed dialog without border icons: Select and Close are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    // Clients are read in name order and become the top-level nodes in that order.
    ClientDataSet1->setCommandText(QStringLiteral(
        "SELECT CL_PK, CL_NAME, CL_DEFAULTRATE FROM CLIENT\n  ORDER BY CL_NAME ASC"));
    ClientDataSet2->setObjectName(QStringLiteral("ClientDataSet2"));
    // Projects are read sorted by name, so the sibling projects in the tree appear in alphabetical
    // order.
    ClientDataSet2->setCommandText(
        QStringLiteral("SELECT PR_PK, PR_CL, PR_PR, PR_NAME, PR_RATE, PR_STATUS FROM PROJECT\n"
                       "  ORDER BY PR_NAME"));
    createActions();
    createLayout();
    FormCreate();
}

void TSelectClientProjectForm::createActions() {
    SelectAction = newAction(this, "SelectAction", QStringLiteral("&Select"));
    ExpandSelectionAction =
        newAction(this, "ExpandSelectionAction", QStringLiteral("Expand &Selection"));
    CollapseSelectionAction =
        newAction(this, "CollapseSelectionAction", QStringLiteral("Collapse &Selection"));
    ExpandAllAction = newAction(this, "ExpandAllAction", QStringLiteral("Expand &All"));
    CollapseAllAction = newAction(this, "CollapseAllAction", QStringLiteral("Collapse A&ll"));
}

void TSelectClientProjectForm::createLayout() {
    ProjectTree = new QTreeWidget;
    ProjectTree->setObjectName(QStringLiteral("ProjectTree"));
    ProjectTree->setAccessibleName(QStringLiteral("Clients and projects"));
    ProjectTree->setHeaderHidden(true);
    ProjectTree->setIndentation(19);
    ProjectTree->setExpandsOnDoubleClick(false); // a double click selects
    // Mouse tracking lets the hover style below follow the pointer.
    ProjectTree->setMouseTracking(true);
    ProjectTree->setStyleSheet(QStringLiteral("QTreeView::item:hover { color: palette(highlight); "
                                              "text-decoration: underline; }"));
    // The tree's background and text colours are taken from the tool-tip palette entries.
    QPalette palette = ProjectTree->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    ProjectTree->setPalette(palette);
    // The context menu lists the actions added to the tree, in the order they were added.
    ProjectTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    OpenContextMenuByKeyboard(ProjectTree);
    auto* separator = new QAction(ProjectTree);
    separator->setSeparator(true);
    ProjectTree->addActions({ExpandSelectionAction, CollapseSelectionAction, separator,
                             ExpandAllAction, CollapseAllAction});

    auto* pageControl = new QTabWidget;
    pageControl->setObjectName(QStringLiteral("PageControl1"));
    pageControl->setAccessibleName(QStringLiteral("Clients and projects pages"));
    pageControl->addTab(ProjectTree, QStringLiteral("Clients/Projects Tree"));
    // One page only: the tab bar takes no focus, the tree is where the choice is made.
    pageControl->tabBar()->setFocusPolicy(Qt::NoFocus);

    auto* selectButton = new TActionButton(SelectAction);
    selectButton->setObjectName(QStringLiteral("SelectButton"));
    selectButton->setDefault(true);
    auto* closeButton = new QPushButton(QStringLiteral("&Close"));
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    cbShowHide = new QCheckBox;
    cbShowHide->setObjectName(QStringLiteral("cbShowHide"));
    connect(cbShowHide, &QCheckBox::clicked, this, &TSelectClientProjectForm::cbShowHideClick);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);

    auto* content = new QVBoxLayout;
    content->addWidget(pageControl, 1);
    content->addWidget(cbShowHide);
    LayOutDialog(this, content, {selectButton, closeButton}, statusBar);
    // The dialog cannot be resized and is fixed at 412 by 446 pixels.
    setFixedSize(412, 446);
    ProjectTree->setFocus();
}

// Opens the datasets and builds the tree before connecting the actions, so the first fill triggers
// nothing. Select stays disabled when there is no client at all.
void TSelectClientProjectForm::FormCreate() {
    cbShowHide->setChecked(false);
    cbShowHide->setText(QStringLiteral("Hide Completed Projects"));
    setWindowTitle(QStringLiteral("Select Client / Project"));
    ClientDataSet1->open();
    ClientDataSet2->open();
    BuildTree();
    SelectAction->setEnabled(ProjectTree->topLevelItemCount() > 0);

    connect(SelectAction, &QAction::triggered, this,
            &TSelectClientProjectForm::SelectActionExecute);
    // A double click goes through SelectAction, so it behaves like pressing Select.
    connect(ProjectTree, &QTreeWidget::itemDoubleClicked, SelectAction, &QAction::trigger);
    connect(ExpandSelectionAction, &QAction::triggered, this,
            &TSelectClientProjectForm::ExpandSelectionActionExecute);
    connect(CollapseSelectionAction, &QAction::triggered, this,
            &TSelectClientProjectForm::CollapseSelectionActionExecute);
    connect(ExpandAllAction, &QAction::triggered, ProjectTree, &QTreeWidget::expandAll);
    connect(CollapseAllAction, &QAction::triggered, ProjectTree, &QTreeWidget::collapseAll);
}

// Top-level items get a folder icon and nested items get a file icon, so the item must already be
// attached to its parent when this runs.
QTreeWidgetItem* TSelectClientProjectForm::addNode(QTreeWidgetItem* item, const TTreeData& data) {
    item->setText(0, data.Name);
    item->setIcon(0,
                  style()->standardIcon(item->parent() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    item->setData(0, NodeDataRole, QVariant::fromValue(data));
    return item;
}

// Rebuilds the whole tree from the rows already read, without opening the datasets again. Field
// positions are looked up by name once per build.
void TSelectClientProjectForm::BuildTree() {
    ProjectTree->clear();
    const int clKey = ClientDataSet1->fieldIndex(QStringLiteral("CL_PK"));
    const int clName = ClientDataSet1->fieldIndex(QStringLiteral("CL_NAME"));
    const int clRate = ClientDataSet1->fieldIndex(QStringLiteral("CL_DEFAULTRATE"));
    const int prKey = ClientDataSet2->fieldIndex(QStringLiteral("PR_PK"));
    const int prClient = ClientDataSet2->fieldIndex(QStringLiteral("PR_CL"));
    const int prParent = ClientDataSet2->fieldIndex(QStringLiteral("PR_PR"));
    const int prName = ClientDataSet2->fieldIndex(QStringLiteral("PR_NAME"));
    const int prRate = ClientDataSet2->fieldIndex(QStringLiteral("PR_RATE"));
    const int prStatus = ClientDataSet2->fieldIndex(QStringLiteral("PR_STATUS"));

    // Each client's top-level projects and each project's sub-projects, in the
    // order read (by name). A sub-project whose parent is not one of its
    // client's projects stands under the client.
    QHash<QString, QString> clientOf;
    // The first pass maps every project key to its client key, so the second pass can tell whether
    // a parent belongs to the same client.
    for (int p = 0; p < ClientDataSet2->recordCount(); ++p)
        clientOf.insert(ClientDataSet2->valueAt(p, prKey).toString(),
                        ClientDataSet2->valueAt(p, prClient).toString());
    QHash<QString, QList<int>> projectsOf;
    QHash<QString, QList<int>> subProjectsOf;
    for (int p = 0; p < ClientDataSet2->recordCount(); ++p) {
        const QString client = ClientDataSet2->valueAt(p, prClient).toString();
        const QString parent = ClientDataSet2->valueAt(p, prParent).toString();
        // Example: project B with PR_PR set to A goes under A only if A's client is B's client. If
        // A belongs to another client or is missing, B is listed among its client's top-level
        // projects.
        if (!parent.isEmpty() && clientOf.value(parent) == client)
            subProjectsOf[parent] << p;
        else
            projectsOf[client] << p;
    }

    // When the box is checked, only rows whose status is exactly IN PROGRESS are shown, and every
    // other status is hidden.
    const bool onlyInProgress = cbShowHide->isChecked();
    const auto shown = [&](int p) {
        return !onlyInProgress ||
               ClientDataSet2->valueAt(p, prStatus).toString() == ProjectStates::InProgress;
    };
    // A project node carries the project's own rate, not its client's default rate.
    const auto addProject = [&](QTreeWidgetItem* under, int p) {
        return addNode(new QTreeWidgetItem(under), {ClientDataSet2->valueAt(p, prKey).toString(),
                                                    ClientDataSet2->valueAt(p, prName).toString(),
                                                    ClientDataSet2->valueAt(p, prRate).toDouble()});
    };
    for (int c = 0; c < ClientDataSet1->recordCount(); ++c) {
        const QString key = ClientDataSet1->valueAt(c, clKey).toString();
        // Every client gets a node, even one with no projects or with all of its projects hidden.
        QTreeWidgetItem* client = addNode(new QTreeWidgetItem(ProjectTree),
                                          {key, ClientDataSet1->valueAt(c, clName).toString(),
                                           ClientDataSet1->valueAt(c, clRate).toDouble()});
        for (const int p : projectsOf.value(key)) {
            // The sub-projects of a hidden project stand under the client.
            QTreeWidgetItem* parent = shown(p) ? addProject(client, p) : client;
            for (const int s : subProjectsOf.value(ClientDataSet2->valueAt(p, prKey).toString())) {
                if (shown(s))
                    addProject(parent, s);
            }
        }
    }
    // The tree is fully expanded after each build, and ShowCurrent then highlights the remembered
    // node.
    ProjectTree->expandAll();
    ShowCurrent();
}

// Keys take priority over names: both name fields are cleared here. An empty project key leaves
// the client node selected.
void TSelectClientProjectForm::SelectCurrent(const QString& clientKey, const QString& projectKey) {
    FCurrentClientKey = clientKey;
    FCurrentProjectKey = projectKey;
    FCurrentClientName.clear();
    FCurrentProjectName.clear();
    ShowCurrent();
}

// The names are trimmed and the keys are cleared, so FindCurrent searches by text instead.
void TSelectClientProjectForm::SelectCurrentNamed(const QString& clientName,
                                                  const QString& projectName) {
    FCurrentClientKey.clear();
    FCurrentProjectKey.clear();
    FCurrentClientName = clientName.trimmed();
    FCurrentProjectName = projectName.trimmed();
    ShowCurrent();
}

// Returns the matching project node under the matched client, or else the client node, or null
// when no client matches. Keys are used whenever a client key is set; names are used only
// otherwise.
QTreeWidgetItem* TSelectClientProjectForm::FindCurrent() const {
    const auto sameName = [](const QTreeWidgetItem* item, const QString& name) {
        return item->text(0).compare(name, Qt::CaseInsensitive) == 0;
    };
    QTreeWidgetItem* client = nullptr;
    if (!FCurrentClientKey.isEmpty()) {
        for (int c = 0; c < ProjectTree->topLevelItemCount() && !client; ++c) {
            if (nodeData(ProjectTree->topLevelItem(c)).Key == FCurrentClientKey)
                client = ProjectTree->topLevelItem(c);
        }
    } else if (!FCurrentClientName.isEmpty()) {
        // The whole name first, then the first name that holds what was typed.
        for (int c = 0; c < ProjectTree->topLevelItemCount() && !client; ++c) {
            if (sameName(ProjectTree->topLevelItem(c), FCurrentClientName))
                client = ProjectTree->topLevelItem(c);
        }
        // Example: typed "ab" first matches a client named "AB". Failing that, it matches the
        // first client in list order whose name contains it, such as "Cab".
        for (int c = 0; c < ProjectTree->topLevelItemCount() && !client; ++c) {
            if (ProjectTree->topLevelItem(c)->text(0).contains(FCurrentClientName,
                                                               Qt::CaseInsensitive))
                client = ProjectTree->topLevelItem(c);
        }
    }
    if (!client)
        return nullptr;
    // A project name must match in full, ignoring case; there is no partial-match pass for
    // projects.
    QTreeWidgetItem* project = findProject(client, [&](const QTreeWidgetItem* item) {
        return FCurrentClientKey.isEmpty()
                   ? !FCurrentProjectName.isEmpty() && sameName(item, FCurrentProjectName)
                   : !FCurrentProjectKey.isEmpty() && nodeData(item).Key == FCurrentProjectKey;
    });
    return project ? project : client;
}

// With no match, the first client is made current and the view scrolls to the top. An empty tree
// is left unchanged.
void TSelectClientProjectForm::ShowCurrent() {
    if (ProjectTree->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* current = FindCurrent();
    if (!current) {
        ProjectTree->setCurrentItem(ProjectTree->topLevelItem(0));
        ProjectTree->scrollToTop();
        return;
    }
    ProjectTree->setCurrentItem(current);
    ProjectTree->scrollToItem(current);
}

// The caller is identified only by its object name. A dialog named TimesheetDetailForm must get a
// project, while any other caller may take a client alone.
bool TSelectClientProjectForm::callerNeedsProject() const {
    return FCallingDialog && FCallingDialog->objectName() == QLatin1String("TimesheetDetailForm");
}

// Clears the previous result first, so a refused or empty choice leaves nothing selected.
void TSelectClientProjectForm::SelectActionExecute() {
    FSelectedClientKey.clear();
    FSelectedClientName.clear();
    FSelectedProjectKey.clear();
    FSelectedProjectName.clear();
    FSelectedRate = 0.0;
    const QTreeWidgetItem* node = ProjectTree->currentItem();
    if (!node)
        return;
    // client stays null when a top-level client node is current. A project node at any depth gets
    // its top-level client.
    const QTreeWidgetItem* client = node->parent() ? clientNode(node) : nullptr;
    if (!client && callerNeedsProject()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), LoadStr(14),
                    OkButton);
        return;
    }
    const TTreeData chosen = nodeData(node);
    if (client) {
        const TTreeData owner = nodeData(client);
        FSelectedClientKey = owner.Key;
        FSelectedClientName = owner.Name;
        FSelectedProjectKey = chosen.Key;
        FSelectedProjectName = chosen.Name;
    } else {
        FSelectedClientKey = chosen.Key;
        FSelectedClientName = chosen.Name;
    }
    // The rate is the chosen node's: a project's own rate for a project, or the client's default
    // rate for a client.
    FSelectedRate = chosen.Rate;
    accept();
}

void TSelectClientProjectForm::cbShowHideClick() {
    // The node chosen stays chosen where the tree still lists it.
    if (const QTreeWidgetItem* node = ProjectTree->currentItem()) {
        // The keys are recorded before the rebuild, because BuildTree clears every item. If the
        // chosen project becomes hidden, FindCurrent falls back to its client.
        SelectCurrent(nodeData(clientNode(node)).Key,
                      node->parent() ? nodeData(node).Key : QString());
    }
    BuildTree();
    // The caption names what the next click will do.
    cbShowHide->setText(cbShowHide->isChecked() ? QStringLiteral("Show Completed Projects")
                                                : QStringLiteral("Hide Completed Projects"));
}

// Expands the current node and every node beneath it.
void TSelectClientProjectForm::ExpandSelectionActionExecute() {
    if (ProjectTree->currentIndex().isValid())
        ProjectTree->expandRecursively(ProjectTree->currentIndex());
}

void TSelectClientProjectForm::CollapseSelectionActionExecute() {
    if (QTreeWidgetItem* item = ProjectTree->currentItem())
        collapseBranch(item);
}
