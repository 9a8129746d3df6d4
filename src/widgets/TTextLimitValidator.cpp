#include "widgets/TTextLimitValidator.h"

#include <QLineEdit>
#include <QToolTip>

namespace {

// QLineEdit's own most, which it also takes as no limit.
constexpr int UnlimitedLength = 32767;

} // namespace

QValidator::State TTextLimitValidator::validate(QString& input, int&) const {
    if (m_limit.fits(input))
        return Acceptable;
    showLimit();
    return Invalid;
}

void TTextLimitValidator::showLimit() const {
    auto* edit = qobject_cast<QWidget*>(parent());
    if (!edit)
        return;
    const QString text =
        m_limit.unit == TextLimit::Unit::Characters
            ? QStringLiteral("This field holds at most %1 characters.").arg(m_limit.size)
            : QStringLiteral("This field holds at most %1 bytes; a letter beyond a-z takes two or "
                             "more.")
                  .arg(m_limit.size);
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
}

void TTextLimitValidator::apply(QLineEdit* edit, const TextLimit& limit) {
    auto* validator =
        qobject_cast<TTextLimitValidator*>(const_cast<QValidator*>(edit->validator()));
    if (!validator) {
        validator = new TTextLimitValidator(edit);
        edit->setValidator(validator);
        // A paste cut at the most characters the edit takes passes the check.
        QObject::connect(edit, &QLineEdit::textEdited, validator, [validator](const QString& text) {
            if (validator->m_limit.limits() && !validator->m_limit.fits(text + QLatin1Char('x')))
                validator->showLimit();
        });
    }
    validator->setLimit(limit);
    // A byte holds at most one character, so the size bounds the characters too.
    edit->setMaxLength(limit.limits() ? limit.size : UnlimitedLength);
}
