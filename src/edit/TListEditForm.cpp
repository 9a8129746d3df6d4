/*
 * Edits one list file as plain text. The combo box holds each list type with its file name as item
 * data. Load reads that file, sorts it and remembers both the file (FFileName) and the sorted
 * lines (FList). Reset puts FList back in the editor, and Cancel closes the dialog; both ask
 * first. Save writes the editor's lines to FFileName, so some Load has to run before Save can do
 * anything. Tags are handled by a separate dialog opened from the Tags button.
 */
#include "edit/TListEditForm.h"

#include "edit/TagsDialog.h"
#include "platform/HelpPages.h"
#include "platform/ListFile.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "widgets/DialogLayout.h"
#include "widgets/NotesFont.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns true for any answer other than NoAnswerButton, so the caller goes ahead unless the user
// explicitly says No. The question is asked whether or not the text was actually changed.
bool confirmed(const QString& question) {
    return ShowMessage(MessageKind::Confirmation, DefaultMessageCaption(MessageKind::Confirmation),
                       QStringLiteral("Changes have been made to the list. Do you wish to %1?")
                           .arg(question),
                       YesButton | NoAnswerButton) != NoAnswerButton;
}

} // namespace

// CustomizeWindowHint turns off the default title-bar hints, so only the listed ones apply: title,
// system menu, minimize and close.
TListEditForm::TListEditForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ListEditForm"));
    SetHelpPage(this, QStringLiteral("manage-lists"));
    setWindowTitle(QStringLiteral("Edit List"));
    // The buttons are created in createLayout, so it has to run before they are connected below.
    createLayout();
    connect(btnLoad, &QPushButton::clicked, this, &TListEditForm::btnLoadClick);
    connect(btnReset, &QPushButton::clicked, this, &TListEditForm::btnResetClick);
    connect(btnCancel, &QPushButton::clicked, this, &TListEditForm::btnCancelClick);
    connect(btnSave, &QPushButton::clicked, this, &TListEditForm::btnSaveClick);
}

// Each pair is the caption shown and the file that stores the list; createLayout adds them in this
// order, with the file as item data, which btnLoadClick reads back.
QList<std::pair<QString, QString>> TListEditForm::ListTypes() {
    return {{QStringLiteral("Expense Category"), QStringLiteral("expensecat.txt")},
            {QStringLiteral("Expense Type"), QStringLiteral("exptype.txt")},
            {QStringLiteral("Payment Type"), QStringLiteral("expaytype.txt")},
            {QStringLiteral("Project Status"), QStringLiteral("status.txt")},
            {QStringLiteral("To Do Category"), QStringLiteral("todocat.txt")},
            {QStringLiteral("To Do Status"), QStringLiteral("todostatus.txt")}};
}

void TListEditForm::createLayout() {
    cbListType = new QComboBox;
    cbListType->setObjectName(QStringLiteral("cbListType"));
    for (const auto& [type, file] : ListTypes())
        cbListType->addItem(type, file);
    // Starts with no list chosen, so Load before a choice gets empty item data and does nothing.
    cbListType->setCurrentIndex(-1);
    cbListType->setMinimumWidth(cbListType->fontMetrics().averageCharWidth() * 26);
    auto* typeLabel = new QLabel(QStringLiteral("List &Type:"));
    typeLabel->setBuddy(cbListType);
    btnLoad = new QPushButton(QStringLiteral("&Load"));
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    btnLoad->setToolTip(QStringLiteral("Load the list of the chosen type."));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(cbListType, 1);
    typeRow->addWidget(btnLoad);

    ListEditor = new QPlainTextEdit;
    ListEditor->setObjectName(QStringLiteral("ListEditor"));
    ListEditor->setFont(NotesFont());
    ListEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus rather than typing a tab into a value.
    ListEditor->setTabChangesFocus(true);
    ListEditor->setAccessibleName(QStringLiteral("List Contents"));
    ListEditor->setMinimumSize(ListEditor->fontMetrics().averageCharWidth() * 40,
                               ListEditor->fontMetrics().lineSpacing() * 16);
    auto* contents = new QGroupBox(QStringLiteral("List C&ontents"));
    contents->setObjectName(QStringLiteral("GroupBox1"));
    (new QVBoxLayout(contents))->addWidget(ListEditor);
    // Lets the group box's Alt+O mnemonic land in the editor.
    contents->setFocusProxy(ListEditor);

    auto* content = new QVBoxLayout;
    content->addLayout(typeRow);
    content->addWidget(contents, 1);

    const auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btnSave = button("btnSave", QStringLiteral("&Save"), QStyle::SP_DialogSaveButton);
    btnSave->setToolTip(QStringLiteral("Save the list and close."));
    btnReset = button("btnReset", QStringLiteral("&Reset"), QStyle::SP_DialogResetButton);
    btnReset->setToolTip(QStringLiteral("Undo the changes made to the list."));
    btnCancel = button("btnCancel", QStringLiteral("&Cancel"), QStyle::SP_DialogCancelButton);
    btnCancel->setToolTip(QStringLiteral("Close without saving."));
    // Tags are kept in the database, not in a list file: they have their own window.
    btnTags = button("btnTags", tr("Ta&gs..."), QStyle::SP_FileDialogDetailedView);
    btnTags->setToolTip(tr("Rename, merge or delete the tags of the entries."));
    connect(btnTags, &QPushButton::clicked, this, [this] {
        TagsDialog tags(this);
        ExecModal(tags);
    });
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    LayOutDialog(this, content, {btnSave, btnReset, btnCancel, btnTags}, StatusBar1);
    // Makes the dialog exactly its layout's size, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize); // a single border: no resizing
    const QList<QWidget*> order = {cbListType, btnLoad,   ListEditor, btnSave,
                                   btnReset,   btnCancel, btnTags};
    // Chains consecutive pairs: seven widgets take six setTabOrder calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// A list with no file and no defaults keeps the editor's text: Save writes it
// as the new list.
void TListEditForm::btnLoadClick() {
    const QString file = cbListType->currentData().toString();
    // Set before the checks below. An empty choice therefore clears it, and Save then refuses. If
    // the early return is taken, FList is left as it was, so Reset still shows the previously
    // loaded list.
    FFileName = file;
    if (file.isEmpty() || (!QFile::exists(file) && ListFile::Defaults(file).isEmpty()))
        return;
    FList = ListFile::Load(file);
    // The compare ignores case and the sort is stable, so "apple" and "Apple" keep the order they
    // had in the file.
    std::stable_sort(FList.begin(), FList.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    ShowList(FList);
}

void TListEditForm::ShowList(const QStringList& lines) {
    // Values are joined with line breaks and no break after the last, so EditorLines reads back
    // the same list.
    ListEditor->setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')));
}

// One value a line; a line break after the last value ends it and adds none.
QStringList TListEditForm::EditorLines() const {
    const QString text = ListEditor->toPlainText();
    if (text.isEmpty())
        return {};
    // For example, "a\nb\n" splits into "a", "b", "". Only one trailing empty piece is dropped, so
    // "a\n\n" still keeps one blank value.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TListEditForm::btnResetClick() {
    // Before any Load, FList is empty and this clears the editor.
    if (confirmed(QStringLiteral("undo them")))
        ShowList(FList);
}

void TListEditForm::btnCancelClick() {
    if (confirmed(QStringLiteral("cancel them")))
        reject();
}

void TListEditForm::btnSaveClick() {
    if (FFileName.isEmpty()) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    QStringLiteral("Choose a list type and load it before saving."), OkButton);
        cbListType->setFocus();
        return;
    }
    QString error;
    // Writes the lines in the order typed; only Load sorts.
    if (!ListFile::Save(FFileName, EditorLines(), error)) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The list file %1 could not be written; the list stays open "
                                   "so that nothing is lost.\n\n%2")
                        .arg(FFileName, error),
                    OkButton);
        return;
    }
    // Reached only after a successful write; on failure the dialog stays open with its text.
    accept();
}
