/*
 * Binds a TPosFloatEdit to a dataset field through TFieldLink and decides when typed text is
 * handed over. Typing sets m_modified, and the text is written at once if the row is in Edit or
 * Insert. Otherwise it is written when the dataset's state later changes to one of those. A digit
 * key hands the text over in any state.
 */
#include "widgets/TBTKDBPosFloatEdit.h"

#include "dataset/TClientDataset.h"
#include "widgets/TFieldLink.h"

#include <QKeyEvent>

TBTKDBPosFloatEdit::TBTKDBPosFloatEdit(TClientDataset* dataset, const QString& field,
                                       QWidget* parent)
    : TPosFloatEdit(parent), m_focusColor(palette().color(QPalette::ToolTipBase)),
      m_normalColor(palette().color(QPalette::Base)) {
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(Value()); },
        [this](const QVariant& value) {
            setValue(value.toDouble());
            // A value just loaded from the field is not a pending change.
            m_modified = false;
        });
    connect(this, &QLineEdit::textEdited, this, &TBTKDBPosFloatEdit::textEditedByUser);
    connect(dataset, &TClientDataset::stateChanged, this, [this] {
        if (m_modified && rowEditing())
            writePendingChange();
    });
}

bool TBTKDBPosFloatEdit::rowEditing() const {
    const TClientDataset* dataset = m_link->dataset();
    // False when the link has no dataset.
    return dataset && (dataset->state() == TClientDataset::State::Edit ||
                       dataset->state() == TClientDataset::State::Insert);
}

void TBTKDBPosFloatEdit::textEditedByUser() {
    m_modified = true;
    if (rowEditing())
        writePendingChange();
}

void TBTKDBPosFloatEdit::writePendingChange() {
    m_modified = false;
    m_link->controlChanged();
}

void TBTKDBPosFloatEdit::keyPressEvent(QKeyEvent* event) {
    TPosFloatEdit::keyPressEvent(event);
    const QString key = event->text();
    if (key.size() == 1 && key.at(0) >= QLatin1Char('0') && key.at(0) <= QLatin1Char('9'))
        writePendingChange();
}

void TBTKDBPosFloatEdit::setBackground(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

void TBTKDBPosFloatEdit::focusInEvent(QFocusEvent* event) {
    TPosFloatEdit::focusInEvent(event);
    // An invalid focus colour leaves the background unchanged on entry and on exit.
    if (m_focusColor.isValid())
        setBackground(m_focusColor);
}

void TBTKDBPosFloatEdit::focusOutEvent(QFocusEvent* event) {
    TPosFloatEdit::focusOutEvent(event);
    if (m_focusColor.isValid())
        setBackground(m_normalColor);
}
