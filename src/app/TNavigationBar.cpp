/*
 * Builds the left-hand bar as a header on top, a padded column of buttons under it and a stretch
 * that pushes them up, all over a vertical gradient. AddButton appends each new button both to the
 * layout column and to m_list, so the index that ButtonClicked reports and the index Button takes
 * both follow the order of the AddButton calls.
 */
#include "app/TNavigationBar.h"

#include "app/TColourTheme.h"
#include "app/TNavigationButton.h"
#include "app/TNavigationHeader.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

TNavigationBar::TNavigationBar(const QString& pageCaption, QWidget* parent)
    : QWidget(parent), m_buttons(new QVBoxLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TNavigationHeader(pageCaption, this));
    m_buttons->setContentsMargins(6, 8, 6, 8);
    m_buttons->setSpacing(4);
    layout->addLayout(m_buttons);
    layout->addStretch();
}

void TNavigationBar::AddButton(const QString& caption, const QIcon& icon) {
    auto* button = new TNavigationButton(caption, icon, this);
    // The index is read before the append, so the first button gets 0. The lambda captures it by
    // value, so each button keeps reporting its own position however many buttons follow.
    const int index = int(m_list.size());
    m_list.append(button);
    m_buttons->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, index] { emit ButtonClicked(index); });
}

QAbstractButton* TNavigationBar::Button(int index) const {
    // The index must be one that AddButton gave, from 0 up to one less than the number of buttons.
    return m_list.at(index);
}

void TNavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, TColourTheme::ButtonStart());
    gradient.setColorAt(1, TColourTheme::ButtonEnd());
    painter.fillRect(rect(), gradient);
    painter.setPen(TColourTheme::HeaderEnd());
    // The rightmost pixel column gets a line in the header's end colour along the whole height.
    painter.drawLine(width() - 1, 0, width() - 1, height());
}
