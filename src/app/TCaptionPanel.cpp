#include "app/TCaptionPanel.h"

#include "app/TIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TCaptionPanel::TCaptionPanel(QWidget* parent)
    : QWidget(parent), m_bar(new QWidget(this)), m_caption(new QLabel(m_bar)),
      m_close(new QToolButton(m_bar)) {
    m_bar->setObjectName(QStringLiteral("CaptionBar"));
    m_bar->setAutoFillBackground(true);
    QFont font;
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif")});
    font.setPointSize(10);
    font.setBold(true);
    m_caption->setFont(font);
    m_caption->setTextFormat(Qt::PlainText);

    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setAutoRaise(true);
    m_close->setIcon(TIcons::Get(TIcon::ClosePage));
    m_close->setIconSize({14, 14});
    m_close->setToolTip(QStringLiteral("Close this page (Ctrl+F4)"));
    m_close->setAccessibleName(QStringLiteral("Close page"));
    m_close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(m_close, &QToolButton::clicked, this, &TCaptionPanel::CloseClicked);

    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(8, 3, 3, 3);
    bar->addWidget(m_caption, 1);
    bar->addWidget(m_close);
    // The bar keeps its height on the first tab, where the button is hidden.
    m_bar->setMinimumHeight(m_close->sizeHint().height() + 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
}

void TCaptionPanel::SetBody(QWidget* body) {
    layout()->addWidget(body);
}

void TCaptionPanel::SetCaption(const QString& caption) {
    m_caption->setText(caption);
}

QString TCaptionPanel::Caption() const {
    return m_caption->text();
}

void TCaptionPanel::SetCloseButtonVisible(bool visible) {
    m_close->setVisible(visible);
}

bool TCaptionPanel::CloseButtonVisible() const {
    return !m_close->isHidden();
}

void TCaptionPanel::SetCaptionColour(const QColor& colour) {
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Button, colour);
    m_bar->setPalette(palette);
}
