/*
 * Filters a date-time edit's events so that typed keys go straight into its line edit as plain
 * text, which the Reading's functions then read whole. begin() marks the typing and cuts the edit
 * off from the line's cursor moves; end() joins them again. take() reads the text when Enter, a
 * step key or leaving ends the typing, and gives a refusal when the text holds no value. restore()
 * puts back what was held when the typing began. The edit is the filter's parent.
 */
#include "widgets/DateTimeTyping.h"

#include "platform/TypedText.h"
#include "widgets/TTypedInput.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

DateTimeTyping::DateTimeTyping(QDateTimeEdit* edit, QLineEdit* line, Reading reading)
    : QObject(edit), m_edit(edit), m_line(line), m_reading(std::move(reading)) {
    edit->installEventFilter(this);
}

DateTimeTyping::Reading DateTimeTyping::TimeOfDay(const QDateTimeEdit* edit) {
    Reading reading;
    reading.read = [edit](const QString& text) -> std::optional<QDateTime> {
        const std::optional<QTime> time = TypedText::ParseTimeOfDay(text);
        // The typed time keeps the edit's current date; a text that does not parse yields no
        // value.
        return time ? std::optional(QDateTime(edit->dateTime().date(), *time)) : std::nullopt;
    };
    reading.couldBecome = TypedText::CouldBecomeTimeOfDay;
    reading.refusal = [edit](const QString& text) {
        const QString example = QLocale().toString(QTime(9, 30), edit->displayFormat());
        return text.isEmpty()
                   ? QStringLiteral("A time of day must be given here: type one as %1, for "
                                    "example.")
                         .arg(example)
                   : QStringLiteral("\"%1\" is not a time of day: type one as %2, for example.")
                         .arg(text, example);
    };
    return reading;
}

bool DateTimeTyping::readable(const QString& text) const {
    // An empty text is readable only where the edit can be emptied.
    return text.trimmed().isEmpty() ? bool(m_reading.empty) : m_reading.read(text).has_value();
}

QValidator::State DateTimeTyping::validate(const QString& input) const {
    if (input.trimmed().isEmpty())
        return QValidator::Intermediate; // taken as empty when the edit is left
    if (m_reading.read(input))
        return QValidator::Acceptable;
    return m_reading.couldBecome(input) ? QValidator::Intermediate : QValidator::Invalid;
}

QDateTime DateTimeTyping::read(const QString& text) const {
    return m_reading.read(text).value_or(m_edit->dateTime());
}

// The edit places its cursor by the parts of its display format and types
// into one part at a time; typed text has no parts until it is read.
void DateTimeTyping::begin() {
    // A second begin while typing keeps the value from the first one, so restore goes back to
    // before the whole typing.
    if (m_typing)
        return;
    m_typing = true;
    m_before = m_edit->dateTime();
    // Where no isEmpty is given, the edit counts as not empty.
    m_beforeEmpty = m_reading.isEmpty && m_reading.isEmpty();
    // Without this, the edit would move its current section as the cursor moves through the typed
    // text. The string form is what names the edit's private slot.
    disconnect(m_line, SIGNAL(cursorPositionChanged(int, int)), m_edit,
               SLOT(_q_editorCursorPositionChanged(int, int)));
}

void DateTimeTyping::end() {
    if (!m_typing)
        return;
    m_typing = false;
    connect(m_line, SIGNAL(cursorPositionChanged(int, int)), m_edit,
            SLOT(_q_editorCursorPositionChanged(int, int)));
}

QString DateTimeTyping::take() {
    if (!m_typing)
        return QString();
    const QString text = m_line->text();
    // The text stays in the line edit to be mended, and the typing goes on.
    if (!readable(text))
        return m_reading.refusal(text.trimmed());
    // The typing ends first, so the value shown is written back through the edit's own format and
    // cursor handling.
    end();
    if (text.trimmed().isEmpty())
        m_reading.empty();
    else
        show(*m_reading.read(text)); // in the edit's format again
    return QString();
}

void DateTimeTyping::show(const QDateTime& value) {
    if (m_reading.show)
        m_reading.show(value);
    else
        m_edit->setDateTime(value);
}

void DateTimeTyping::restore() {
    end();
    if (m_beforeEmpty)
        m_reading.empty();
    else
        show(m_before);
}

bool DateTimeTyping::paste() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    // A refused paste changes nothing in the line, and the key still counts as handled.
    if (text.isEmpty() || !readable(text)) {
        TypedInput::Say(m_edit, m_reading.refusal(text));
        return true;
    }
    begin();
    m_line->setText(text);
    take();
    return true;
}

bool DateTimeTyping::keyPressed(QKeyEvent* event) {
    // A read-only edit keeps its default key handling.
    if (m_edit->isReadOnly())
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // leaving takes the text
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const QString problem = take();
        if (problem.isEmpty())
            return false;
        TypedInput::Say(m_edit, problem);
        return true;
    }
    case Qt::Key_Delete:
        end(); // the edit's own Delete empties it
        return false;
    case Qt::Key_Escape:
        if (!m_typing)
            return false;
        restore();
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste))
        return paste();
    const bool erase = event->key() == Qt::Key_Backspace;
    if (!erase && !TypedInput::IsTextKey(event))
        return false;
    if (!m_typing) {
        // The part the edit selects as the focus arrives is no choice of the
        // person's: typing there starts a new value as well.
        const bool ownSelection =
            !m_line->isModified() && m_line->hasSelectedText() &&
            m_line->selectedText() == m_edit->sectionText(m_edit->currentSection());
        // Starting anew selects the whole text, so the key's character replaces the shown value
        // instead of going into it.
        const bool anew = TypedInput::StartsAnew(m_line, event) || ownSelection ||
                          m_line->text().trimmed().isEmpty();
        begin();
        if (anew)
            m_line->selectAll();
    }
    const QString before = m_line->text();
    QCoreApplication::sendEvent(m_line, event);
    // A text key that left the text unchanged was not taken, so the refusal is said for the text
    // it would have made.
    if (!erase && m_line->text() == before)
        TypedInput::Say(m_edit, m_reading.refusal(before + event->text()));
    return true;
}

bool DateTimeTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit)
        return false;
    // Only key presses can be consumed here; every other event still reaches the edit.
    if (event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent*>(event));
    // A page put away hides the edit before it loses the focus, and the edit
    // then shows its value: the typing is taken or refused first.
    const bool leaving = event->type() == QEvent::FocusOut || event->type() == QEvent::Hide;
    if (leaving && m_typing) {
        const QString problem = take();
        if (!problem.isEmpty()) {
            TypedInput::Say(m_edit, problem);
            // A text refused on leaving is not left behind: the value from before the typing comes
            // back.
            restore();
        }
    }
    return false;
}
