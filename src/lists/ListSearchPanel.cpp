/*
 * Lays out a list page's search box on a grid layout. Fields and plain rows go into columns 0 and
 * 1 in the order they are added. PlaceButtons, called once they are all in, puts Find and Reset in
 * a column to their right, with the optional corner control below them. Toggle shows or hides the
 * box, and the plain-text helpers work on direct QLineEdit children of exactly that class.
 */
#include "lists/ListSearchPanel.h"

#include "lists/TListFileSearchBox.h"
#include "widgets/TActionButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

ListSearchPanel::ListSearchPanel(QAction* find, QAction* reset, QWidget* parent)
    : QGroupBox(QStringLiteral("Search"), parent), m_layout(new QGridLayout(this)),
      m_findButton(new TActionButton(find)), m_resetButton(new TActionButton(reset)) {
    setObjectName(QStringLiteral("SearchBox"));
    // The box starts hidden; Toggle shows it.
    setVisible(false);
    m_layout->setHorizontalSpacing(8);
    m_layout->setVerticalSpacing(6);
    m_findButton->setObjectName(QStringLiteral("FindButton"));
    m_resetButton->setObjectName(QStringLiteral("ResetButton"));
}

// An empty grid counts one row already.
int ListSearchPanel::NextRow() const {
    // QGridLayout reports one row even when empty, so without this check the first field would
    // land in row 1.
    return m_layout->count() == 0 ? 0 : m_layout->rowCount();
}

int ListSearchPanel::AddField(const QString& caption, QWidget* control) {
    const int row = NextRow();
    auto* label = new QLabel(caption);
    // The buddy lets the label's mnemonic put the focus in the control.
    label->setBuddy(control);
    m_layout->addWidget(label, row, 0);
    m_layout->addWidget(control, row, 1, Qt::AlignLeft);
    return row;
}

void ListSearchPanel::AddRow(QWidget* control) {
    m_layout->addWidget(control, NextRow(), 0, 1, 2, Qt::AlignLeft);
}

void ListSearchPanel::PlaceButtons() {
    const int fieldRows = m_layout->rowCount();
    // With fields in columns 0 and 1, the buttons go in column 3 and column 2 stretches, which
    // pushes the buttons to the right edge.
    const int column = std::max(m_layout->columnCount(), 2) + 1;
    m_layout->setColumnStretch(column - 1, 1);
    m_layout->addWidget(m_findButton, 0, column, Qt::AlignTop | Qt::AlignRight);
    m_layout->addWidget(m_resetButton, 1, column, Qt::AlignTop | Qt::AlignRight);
    // The corner sits on the last field row but never above row 2, so it stays below Reset in row
    // 1. With four field rows it goes in row 3, spanning the stretch column and the button column.
    if (m_corner)
        m_layout->addWidget(m_corner, std::max(fieldRows - 1, 2), column - 1, 1, 2,
                            Qt::AlignBottom | Qt::AlignRight);
    // A stretching row after everything, at least row 2, keeps the rows packed at the top.
    m_layout->setRowStretch(std::max(m_layout->rowCount(), 2), 1);
}

void ListSearchPanel::Toggle() {
    setVisible(!isVisible());
    if (isVisible()) {
        // The focus moves only when the next widget in the focus chain lies inside the box.
        if (QWidget* first = nextInFocusChain(); first && isAncestorOf(first))
            first->setFocus();
    }
}

void ListSearchPanel::ReloadLists() {
    for (TListFileSearchBox* list : findChildren<TListFileSearchBox*>())
        list->Reload();
}

// The plain text boxes placed directly in the box, in their order.
QList<QLineEdit*> ListSearchPanel::PlainBoxes() const {
    QList<QLineEdit*> boxes;
    for (QLineEdit* edit : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        // An exact class match leaves out every QLineEdit subclass.
        if (edit->metaObject() == &QLineEdit::staticMetaObject)
            boxes << edit;
    }
    return boxes;
}

bool ListSearchPanel::HasPlainText() const {
    const QList<QLineEdit*> boxes = PlainBoxes();
    return std::any_of(boxes.cbegin(), boxes.cend(),
                       [](const QLineEdit* edit) { return !edit->text().isEmpty(); });
}

void ListSearchPanel::ClearPlainText() {
    for (QLineEdit* edit : PlainBoxes())
        edit->clear();
}
