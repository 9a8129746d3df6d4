#pragma once

#include <QPlainTextEdit>

class TClientDataset;
class TFieldLink;

// A multi-line plain-text memo bound to a text or text-blob field.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    TDBMemo(TClientDataset* dataset, const QString& field, QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

private:
    TFieldLink* m_link;
};
