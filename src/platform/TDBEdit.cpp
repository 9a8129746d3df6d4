#include "platform/TDBEdit.h"

#include "platform/TFieldLink.h"
#include "platform/TFocusHighlight.h"

TDBEdit::TDBEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QLineEdit(parent) {
    new TFocusHighlight(this);
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(text()); },
        [this](const QVariant& value) { setText(value.toString()); });
    m_link->onTextLength([this](int length) { setMaxLength(length); });
    connect(this, &QLineEdit::textChanged, m_link, &TFieldLink::controlChanged);
}
