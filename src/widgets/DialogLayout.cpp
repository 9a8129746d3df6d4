/*
 * Builds a dialog's layout around the given content and buttons. The dialog owns the outer layout,
 * which owns the inner ones.
 */
#include "widgets/DialogLayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

QVBoxLayout* LayOutDialog(QWidget* dialog, QLayout* content, const QList<QPushButton*>& buttons,
                          QStatusBar* statusBar) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(9, 9, 9, 9);
    body->addLayout(content, 1);
    body->addLayout(column);

    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    // With no outer margins or spacing, the status bar runs flush along the bottom edge.
    outer->setSpacing(0);
    outer->addLayout(body, 1);
    outer->addWidget(statusBar);
    return column;
}
