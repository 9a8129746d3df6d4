#include "lists/ListNavigator.h"

#include "dataset/TClientDataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>

ListNavigator::ListNavigator(TClientDataset* dataset, QWidget* parent)
    : QWidget(parent), m_dataset(dataset) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    m_first = addButton("FirstButton", QStringLiteral("First record"), QStyle::SP_MediaSkipBackward,
                        &TClientDataset::first);
    m_prior = addButton("PriorButton", QStringLiteral("Prior record"), QStyle::SP_ArrowLeft,
                        &TClientDataset::prior);
    m_recNo = new QLabel;
    m_recNo->setObjectName(QStringLiteral("RecNoLabel"));
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("RecordCountLabel"));
    for (QLabel* label : {m_recNo, m_count}) {
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                               12);
    }
    m_recNo->setToolTip(QStringLiteral("Current record"));
    m_count->setToolTip(QStringLiteral("Record count"));
    // Read out by the number they show, with what it counts after it.
    m_recNo->setAccessibleDescription(m_recNo->toolTip());
    m_count->setAccessibleDescription(m_count->toolTip());
    layout->addWidget(m_first);
    layout->addWidget(m_prior);
    layout->addWidget(m_recNo);
    layout->addWidget(new QLabel(QStringLiteral("of")));
    layout->addWidget(m_count);
    m_next = addButton("NextButton", QStringLiteral("Next record"), QStyle::SP_ArrowRight,
                       &TClientDataset::next);
    m_last = addButton("LastButton", QStringLiteral("Last record"), QStyle::SP_MediaSkipForward,
                       &TClientDataset::last);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    layout->addStretch();

    refresh();
}

QToolButton* ListNavigator::addButton(const char* name, const QString& hint,
                                      QStyle::StandardPixmap icon, void (TClientDataset::*move)()) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QToolButton::clicked, this, [this, move] {
        if (m_dataset && m_dataset->active())
            (m_dataset->*move)();
    });
    return button;
}

void ListNavigator::refresh() {
    const bool rows = m_dataset && m_dataset->active() && !m_dataset->isEmpty();
    const int count = rows ? m_dataset->recordCount() : 0;
    const int position = rows ? m_dataset->position() : -1;
    const QLocale locale;
    m_recNo->setText(rows ? locale.toString(position + 1) : QString());
    // Part of the rows only: the count is not the list's.
    m_count->setText(m_dataset && m_dataset->cutShort()
                         ? QStringLiteral("%1 (incomplete)").arg(locale.toString(count))
                         : locale.toString(count));
    m_first->setEnabled(position > 0);
    m_prior->setEnabled(position > 0);
    m_next->setEnabled(rows && position < count - 1);
    m_last->setEnabled(rows && position < count - 1);
}
