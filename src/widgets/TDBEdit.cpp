/*
 * Binds a line edit to one text field through a TFieldLink, highlights it while focused, and caps
 * typing at the column's text limit each time the dataset opens.
 */
#include "widgets/TDBEdit.h"

#include "widgets/TFieldLink.h"
#include "widgets/TFocusHighlight.h"
#include "widgets/TTextLimitValidator.h"

TDBEdit::TDBEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent) {
    new TFocusHighlight(this);
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(text()); },
        [this](const QVariant& value) { setText(value.toString()); });
    m_link->onTextLimit(
        [this](const TextLimit& limit) { TTextLimitValidator::apply(this, limit); });
    connect(this, &QLineEdit::textChanged, m_link, &TFieldLink::controlChanged);
}
