/*
 * Binds a plain-text memo to a field through TFieldLink and offers every text change to the link.
 * Tab leaves the memo instead of typing a tab.
 */
#include "widgets/TDBMemo.h"

#include "widgets/TFieldLink.h"

TDBMemo::TDBMemo(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(toPlainText()); },
        [this](const QVariant& value) { setPlainText(value.toString()); });
    connect(this, &QPlainTextEdit::textChanged, m_link, &TFieldLink::controlChanged);
}
