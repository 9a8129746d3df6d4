#include "widgets/TDBDurationEdit.h"

#include "platform/DurationText.h"
#include "platform/LocaleFormats.h"
#include "widgets/TFieldLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The most hours a length may have: what the text's six digits hold.
constexpr qint64 MaxSeconds = 999999LL * 3600 + 59 * 60 + 59;

} // namespace

TDBDurationEdit::TDBDurationEdit(TClientDataset* dataset, const QString& field, QWidget* parent)
    : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    show(m_value);
    m_link = new TFieldLink(
        dataset, field, this, [this] { return QVariant(m_value.days()); },
        [this](const QVariant& value) { setValue(Duration::fromColumn(value)); });
    // Every whole length typed is in the row at once, so Enter saves what shows.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDBDurationEdit::takeText);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { show(m_value); });
}

void TDBDurationEdit::setValue(Duration value) {
    m_value = value;
    show(value);
}

void TDBDurationEdit::show(Duration value) {
    const QString text = FormatDuration(value);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

// The text's length, unless it only shows the value again without its fraction
// of a second.
void TDBDurationEdit::takeText() {
    const std::optional<Duration> typed = ParseTypedDuration(lineEdit()->text());
    if (!typed || *typed == m_value.truncatedToSeconds())
        return;
    m_value = *typed;
    m_link->controlChanged();
}

QValidator::State TDBDurationEdit::validate(QString& input, int&) const {
    if (ParseTypedDuration(input))
        return QValidator::Acceptable;
    return CouldBecomeDuration(input) ? QValidator::Intermediate : QValidator::Invalid;
}

QString TDBDurationEdit::TakeTyped() {
    const QString text = lineEdit()->text();
    if (!ParseTypedDuration(text))
        return NotALengthText(text.trimmed());
    takeText();
    show(m_value);
    return QString();
}

void TDBDurationEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        if (const QString problem = TakeTyped(); !problem.isEmpty()) {
            TypedInput::Say(this, problem);
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text().trimmed();
        if (!ParseTypedDuration(pasted)) {
            TypedInput::Say(this, NotALengthText(pasted));
            return;
        }
        lineEdit()->setText(pasted);
        takeText();
        return;
    }
    if (!lineEdit()->isModified())
        m_before = m_value;
    if (TypedInput::StartsAnew(lineEdit(), event))
        lineEdit()->selectAll();
    const QString before = lineEdit()->text();
    QAbstractSpinBox::keyPressEvent(event);
    if (TypedInput::IsTextKey(event) && lineEdit()->text() == before)
        TypedInput::Say(this, NotALengthText(before + event->text()));
}

// What cannot be read is not taken, and the person is told.
void TDBDurationEdit::focusOutEvent(QFocusEvent* event) {
    if (const QString problem = TakeTyped(); !problem.isEmpty()) {
        TypedInput::Say(this, problem);
        setValue(m_before);
        m_link->controlChanged();
    }
    QAbstractSpinBox::focusOutEvent(event);
}

// Up and Down change the part the cursor is in: hours, minutes or seconds.
void TDBDurationEdit::stepBy(int steps) {
    const QString text = lineEdit()->text();
    const QString sep(LocaleFormats::timeSeparator());
    const int cursor = lineEdit()->cursorPosition();
    const int part = int(text.left(cursor).count(sep));
    const qint64 unit = part == 0 ? 3600 : part == 1 ? 60 : 1;
    const qint64 seconds = std::clamp(m_value.wholeSeconds() + steps * unit, qint64(0), MaxSeconds);
    m_value = Duration::fromSeconds(seconds);
    // Only the hours change width: the cursor keeps its place counted from the end.
    const int fromEnd = int(text.size()) - cursor;
    show(m_value);
    lineEdit()->setCursorPosition(std::max(0, int(lineEdit()->text().size()) - fromEnd));
    m_link->controlChanged();
}

QAbstractSpinBox::StepEnabled TDBDurationEdit::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (m_value.wholeSeconds() < MaxSeconds)
        enabled |= StepUpEnabled;
    if (m_value.wholeSeconds() > 0)
        enabled |= StepDownEnabled;
    return enabled;
}
