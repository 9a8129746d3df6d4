/*
 * A dialog that lists the tags from TagStore and renames, merges or deletes the chosen one. The
 * constructor builds the widgets, connects them and fills the list. Each of the three actions asks
 * TagStore for its change through Change, which reports a database error in a message box. After a
 * change that worked, Change empties the name box and reads the list again, choosing the tag the
 * change left behind. ShowButtons runs whenever the chosen tag or the name box changes and keeps
 * the buttons in step with both.
 */
#include "edit/TagsDialog.h"

#include "data/TagStore.h"
#include "dataset/DatabaseError.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "widgets/DialogLayout.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

// createLayout has to run before the connections, because it creates every widget they name;
// ReadTags runs last so the buttons start in the right state.
TagsDialog::TagsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TagsDialog"));
    SetHelpPage(this, QStringLiteral("manage-lists"));
    setWindowTitle(tr("Tags"));
    createLayout();
    connect(btnRename, &QPushButton::clicked, this, &TagsDialog::RenameClick);
    connect(btnMerge, &QPushButton::clicked, this, &TagsDialog::MergeClick);
    connect(btnDelete, &QPushButton::clicked, this, &TagsDialog::DeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &TagsDialog::accept);
    connect(TagList, &QListWidget::currentTextChanged, this, &TagsDialog::ShowButtons);
    connect(NewName, &QLineEdit::textChanged, this, &TagsDialog::ShowButtons);
    ReadTags();
}

void TagsDialog::createLayout() {
    TagList = new QListWidget;
    TagList->setObjectName(QStringLiteral("TagList"));
    // Sized in the font's own units, 36 average characters wide and 14 lines high, so the list
    // grows with a larger font.
    TagList->setMinimumSize(TagList->fontMetrics().averageCharWidth() * 36,
                            TagList->fontMetrics().lineSpacing() * 14);
    auto* listLabel = new QLabel(tr("&Tags:"));
    listLabel->setBuddy(TagList);
    NewName = new QLineEdit;
    NewName->setObjectName(QStringLiteral("NewName"));
    NewName->setMaxLength(50);
    NewName->setToolTip(tr("The tag's new name, or the tag to merge it into."));
    auto* nameLabel = new QLabel(tr("New &name:"));
    nameLabel->setBuddy(NewName);

    auto* content = new QVBoxLayout;
    content->addWidget(listLabel);
    content->addWidget(TagList, 1);
    auto* nameRow = new QFormLayout;
    nameRow->addRow(nameLabel, NewName);
    content->addLayout(nameRow);

    // Builds a push button with the object name and tooltip given, so that each of the four
    // buttons below is made the same way.
    const auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        return b;
    };
    btnRename = button("btnRename", tr("&Rename"),
                       tr("Give the chosen tag the new name, on every entry that has it."));
    btnMerge = button("btnMerge", tr("&Merge"),
                      tr("The entries of the chosen tag get the tag named below, and the "
                         "chosen tag is deleted."));
    btnDelete = button("btnDelete", tr("&Delete"),
                       tr("Delete the chosen tag; the entries that have it stay."));
    btnClose = button("btnClose", tr("&Close"), QString());
    btnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    LayOutDialog(this, content, {btnRename, btnMerge, btnDelete, btnClose}, StatusBar1);
    // Chains the widgets pairwise, each one followed in tab order by the next in this list, from
    // the tag list to Close.
    const QList<QWidget*> order = {TagList, NewName, btnRename, btnMerge, btnDelete, btnClose};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Rebuilds the list from TagStore and chooses current again. When the read fails, the list stays
// empty and a message goes to the status bar.
void TagsDialog::ReadTags(const QString& current) {
    TagList->clear();
    try {
        TagList->addItems(TagStore::All());
    } catch (const EDatabaseError& e) {
        StatusBar1->showMessage(tr("The tags could not be read: %1").arg(e.message()));
    }
    // MatchFixedString compares without regard to letter case. A current that is not in the list
    // falls back to the first row, or to no row (-1) when the list is empty.
    const QList<QListWidgetItem*> found = TagList->findItems(current, Qt::MatchFixedString);
    TagList->setCurrentRow(found.isEmpty() ? (TagList->count() > 0 ? 0 : -1)
                                           : TagList->row(found.first()));
    StatusBar1->showMessage(tr("%n tag(s)", nullptr, TagList->count()));
    ShowButtons();
}

// Empty when no row is current, which ShowButtons reads as "no tag chosen".
QString TagsDialog::ChosenTag() const {
    const QListWidgetItem* item = TagList->currentItem();
    return item ? item->text() : QString();
}

// Rename and merge need a chosen tag and a new name that is not blank; delete needs only the tag.
// Example: a tag chosen and "   " typed enables only Delete.
void TagsDialog::ShowButtons() {
    const bool chosen = !ChosenTag().isEmpty();
    const bool named = !NewName->text().trimmed().isEmpty();
    btnRename->setEnabled(chosen && named);
    btnMerge->setEnabled(chosen && named);
    btnDelete->setEnabled(chosen);
}

// On a database error the name box keeps its text and the list is not reread, so the person can
// correct the name and try again.
void TagsDialog::Change(const std::function<void()>& change, const QString& current) {
    try {
        change();
    } catch (const EDatabaseError& e) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), e.message(),
                    OkButton);
        return;
    }
    // Clearing the name fires textChanged, so the buttons are updated before the list is read
    // again.
    NewName->clear();
    ReadTags(current);
}

void TagsDialog::RenameClick() {
    const QString name = ChosenTag();
    const QString newName = NewName->text().trimmed();
    // The new name is passed as current, so the renamed tag stays chosen once the list is reread.
    Change([&] { TagStore::Rename(name, newName); }, newName);
}

void TagsDialog::MergeClick() {
    const QString name = ChosenTag();
    const QString into = NewName->text().trimmed();
    // Any answer but Yes leaves the tags as they were.
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    tr("Give the entries of the tag %1 the tag %2, and delete %1?").arg(name, into),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    // The tag merged into becomes the chosen row once the list is reread.
    Change([&] { TagStore::Merge(name, into); }, into);
}

void TagsDialog::DeleteClick() {
    const QString name = ChosenTag();
    if (ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                    tr("Delete the tag %1? The entries that have it stay, without it.").arg(name),
                    YesButton | NoAnswerButton) != YesButton)
        return;
    // With no current name, the first tag left is chosen, or none when the list is now empty.
    Change([&] { TagStore::Delete(name); }, QString());
}
