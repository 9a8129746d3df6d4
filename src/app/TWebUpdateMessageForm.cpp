/*
 * A small frameless window kept above others and centred on the screen, whose one label shows
 * plain text in bold; ShowMessage sets the text and paints it.
 */
#include "app/TWebUpdateMessageForm.h"

#include "platform/HelpPages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TWebUpdateMessageForm::TWebUpdateMessageForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      panel_message(new QLabel) {
    setObjectName(QStringLiteral("WebUpdateMessageForm"));
    SetHelpPage(this, QStringLiteral("updates"));
    panel_message->setObjectName(QStringLiteral("panel_message"));
    panel_message->setFrameShape(QFrame::Panel);
    panel_message->setFrameShadow(QFrame::Raised);
    panel_message->setAlignment(Qt::AlignCenter);
    panel_message->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Tahoma"), 10);
    font.setBold(true);
    panel_message->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_message);
    // Fixed at 352 by 44, so a long text cannot make the window grow.
    setFixedSize(352, 44);
    // The parent's screen when there is a parent, else the primary; with no screen at all the
    // window keeps the place the system gives it.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    }
}

void TWebUpdateMessageForm::ShowMessage(const QString& text) {
    panel_message->setText(text);
    show();
    repaint();
}
