#include "edit/DetailFormParts.h"

#include "widgets/NotesFont.h"
#include "widgets/TDBMemo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor Cream(0xFF, 0xFB, 0xF0);

} // namespace

namespace DetailFormParts {

QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

QLineEdit* NameBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Cream);
    box->setPalette(colours);
    return box;
}

QWidget* Pair(QWidget* first, QWidget* second, int firstStretch) {
    auto* field = new QWidget;
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first, firstStretch);
    row->addWidget(second, 1);
    // No focus proxy: Tab would take the row for a control of its own and go
    // back to the first from the second. The label names the first control.
    return field;
}

void AlignLabelColumns(const QList<QFormLayout*>& forms) {
    QList<QWidget*> labels;
    int width = 0;
    for (QFormLayout* form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole)) {
                labels << item->widget();
                width = std::max(width, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* label : labels)
        label->setMinimumWidth(width);
}

TDBMemo* NotesMemo(TClientDataset* dataset, const QString& field, const char* name,
                   const QString& accessibleName) {
    auto* memo = new TDBMemo(dataset, field);
    memo->setObjectName(QLatin1String(name));
    memo->setFont(NotesFont());
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setAccessibleName(accessibleName);
    return memo;
}

QWidget* FillPage(QWidget* control, const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    (new QVBoxLayout(page))->addWidget(control);
    return page;
}

bool PassedOrFocus(bool passed, QWidget* control) {
    if (!passed)
        control->setFocus();
    return passed;
}

} // namespace DetailFormParts
