#pragma once

#include "dataset/TextLimit.h"

#include <QValidator>

class QLineEdit;

// Refuses an edit that makes a text longer than its column holds: typing past
// the limit does nothing, and a paste that would not fit is refused whole. The
// field says its limit as the text reaches it, so nothing is cut without a word.
class TTextLimitValidator : public QValidator {
    Q_OBJECT

public:
    explicit TTextLimitValidator(QObject* parent = nullptr) : QValidator(parent) {}

    void setLimit(const TextLimit& limit) { m_limit = limit; }
    State validate(QString& input, int& pos) const override;

    // Limits what the edit takes: at most the limit's size in characters (a
    // paste is cut there), and for a limit in bytes no more UTF-8 bytes.
    static void apply(QLineEdit* edit, const TextLimit& limit);

private:
    void showLimit() const;

    TextLimit m_limit;
};
