#include "platform/TTextLimitValidator.h"

#include <QLineEdit>

namespace {

// QLineEdit's own most, which it also takes as no limit.
constexpr int UnlimitedLength = 32767;

} // namespace

QValidator::State TTextLimitValidator::validate(QString& input, int&) const {
    return m_limit.fits(input) ? Acceptable : Invalid;
}

void TTextLimitValidator::apply(QLineEdit* edit, const TextLimit& limit) {
    auto* validator =
        qobject_cast<TTextLimitValidator*>(const_cast<QValidator*>(edit->validator()));
    if (!validator) {
        validator = new TTextLimitValidator(edit);
        edit->setValidator(validator);
    }
    validator->setLimit(limit);
    // A byte holds at most one character, so the size bounds the characters too.
    edit->setMaxLength(limit.limits() ? limit.size : UnlimitedLength);
}
