#pragma once

#include "widgets/TPosFloatEdit.h"

#include <QColor>

class TClientDataset;
class TFieldLink;

// A non-negative decimal edit bound to a float field (a null field shows 0).
// Only a digit key puts an unchanged record into editing; while the record is
// being edited every change of the text is written into the row, and a change
// made before that is written when the editing starts. The background takes
// FocusColor while the edit has the focus.
class TBTKDBPosFloatEdit : public TPosFloatEdit {
    Q_OBJECT

public:
    TBTKDBPosFloatEdit(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

    // An invalid colour keeps the background as it is.
    QColor FocusColor() const { return m_focusColor; }
    void setFocusColor(const QColor& color) { m_focusColor = color; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool rowEditing() const;
    void textEditedByUser();
    void writePendingChange();
    void setBackground(const QColor& color);

    TFieldLink* m_link;
    QColor m_focusColor;
    QColor m_normalColor;
    bool m_modified = false;
};
