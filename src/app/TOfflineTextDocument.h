#pragma once

#include <QTextDocument>

// A rich-text document that loads nothing it refers to: a page from the
// network shows its text, never a local file or another address.
class TOfflineTextDocument : public QTextDocument {
    Q_OBJECT

public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
