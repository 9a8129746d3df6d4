#pragma once

#include <QDateTime>
#include <QObject>
#include <QValidator>

#include <functional>
#include <optional>

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;

// Lets a date or time edit be typed as plain text, as people type: the text
// replaces the value when it is read whole (the locale's short forms, any
// separator, digits alone), and a separator is part of the text, never a step
// to another part or another control. Typing over the untouched value, after
// Home or with all of it selected, starts a new value; a paste is taken whole
// or refused. A text that holds no value is refused in words: Enter leaves it
// there to mend, leaving the edit shows again the value from before the typing
// (a readable text on the way may have changed it). The arrow keys and the
// calendar still work on the parts of the value.
//
// The edit installs it, gives it the line edit and routes validate,
// dateTimeFromText and fixup through it while typing() is true.
class DateTimeTyping : public QObject {
    Q_OBJECT

public:
    struct Reading {
        // The value a whole text holds, nothing when it holds none.
        std::function<std::optional<QDateTime>(const QString&)> read;
        // Whether a text may still become a value as more is typed.
        std::function<bool(const QString&)> couldBecome;
        // Why a text (perhaps empty) is no value, in words.
        std::function<QString(const QString&)> refusal;
        // Empties the edit when an empty text is taken; none where it cannot be empty.
        std::function<void()> empty;
        // Shows a value read; none for the edit's own setDateTime.
        std::function<void(const QDateTime&)> show;
        // Whether the edit shows empty; none where only its value tells.
        std::function<bool()> isEmpty;
    };

    DateTimeTyping(QDateTimeEdit* edit, QLineEdit* line, Reading reading);

    // How every time-of-day box reads and refuses what is typed; the caller
    // adds how it empties and shows.
    static Reading TimeOfDay(const QDateTimeEdit* edit);

    bool typing() const { return m_typing; }
    void setEmpty(std::function<void()> empty) { m_reading.empty = std::move(empty); }
    QValidator::State validate(const QString& input) const;
    // The value of a text while typing: the edit's own when the text holds none.
    QDateTime read(const QString& text) const;
    // As TTypedInput::TakeTyped.
    QString take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QKeyEvent* event);
    bool paste();
    void begin();
    void end();
    bool readable(const QString& text) const;
    void show(const QDateTime& value);
    // Shows again what the edit held before the typing, which the readable
    // texts on the way may have changed.
    void restore();

    QDateTimeEdit* m_edit;
    QLineEdit* m_line;
    Reading m_reading;
    bool m_typing = false;
    QDateTime m_before;
    bool m_beforeEmpty = false;
};
