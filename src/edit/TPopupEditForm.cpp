/*
 * Builds the modal note editor: a plain-text box filling the dialog above OK and Cancel buttons
 * and a status bar. OK closes it through accept and Cancel through reject, so the result of exec
 * tells a caller whether to read Notes back. The constructor with a title delegates to the plain
 * one and then replaces its caption. Sizing and centring run last, after the layout exists.
 */
#include "edit/TPopupEditForm.h"

#include "platform/HelpPages.h"
#include "widgets/DialogLayout.h"
#include "widgets/NotesFont.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The size the dialog opens at, in pixels, which is also its minimum size: 640 wide by 440 high.
const QSize DesignSize(640, 440);

} // namespace

TPopupEditForm::TPopupEditForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PopupEditForm"));
    SetHelpPage(this, QStringLiteral("notes-editor"));
    setWindowTitle(QStringLiteral("Edit Note"));

    Notes = new QPlainTextEdit;
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setAccessibleName(QStringLiteral("Notes"));
    Notes->setTabChangesFocus(true); // Tab leaves the text for the buttons
    Notes->setFont(NotesFont());
    Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BitBtn1 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Enter in the text makes a new line; on a button it presses that button.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("&Cancel"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* content = new QVBoxLayout;
    content->addWidget(Notes);
    LayOutDialog(this, content, {BitBtn1, BitBtn2}, StatusBar1);
    FormCreate();
}

TPopupEditForm::TPopupEditForm(const QString& Title, QWidget* parent) : TPopupEditForm(parent) {
    // This runs after the delegated constructor, so this caption replaces the default one.
    setWindowTitle(QStringLiteral("Edit ") + Title);
}

// The text needs room: the window never gets smaller than it was designed.
void TPopupEditForm::FormCreate() {
    resize(DesignSize);
    setMinimumSize(DesignSize);
    // Centres the window on the primary screen's free area using the window's own rect, so resize
    // must have run first. Without a primary screen the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
