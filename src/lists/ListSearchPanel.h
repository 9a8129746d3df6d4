#pragma once

#include <QGroupBox>

class QAction;
class QGridLayout;
class QLineEdit;

// The search box of a list page, hidden until asked for: labelled search
// fields row by row, Find above Reset at its right edge, and a total in its
// corner below them.
class ListSearchPanel : public QGroupBox {
    Q_OBJECT

public:
    ListSearchPanel(QAction* find, QAction* reset, QWidget* parent = nullptr);

    // A labelled control on the next row; returns the row.
    int AddField(const QString& caption, QWidget* control);
    // A control without a label (a check box) on the next row, at the left edge.
    void AddRow(QWidget* control);
    // A control (a total) at the right edge, beside the last search field.
    void SetCorner(QWidget* control) { m_corner = control; }
    // Once every field is added.
    void PlaceButtons();

    // Shows or hides the box; shown, its first control takes the focus.
    void Toggle();
    // The search lists read their files again: Manage Lists may have changed them.
    void ReloadLists();
    // Whether a plain text box of the box holds text, and emptying them all.
    bool HasPlainText() const;
    void ClearPlainText();

private:
    QList<QLineEdit*> PlainBoxes() const;
    int NextRow() const;

    QGridLayout* m_layout;
    QWidget* m_findButton;
    QWidget* m_resetButton;
    QWidget* m_corner = nullptr;
};
