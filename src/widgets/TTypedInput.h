#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

// A box that takes a value typed as text (a date, a time of day, a length, a
// number). What is typed is taken whole, or refused in words: never read as a
// part of the value shown before, never cut, never passed on to the next box.
class TTypedInput {
public:
    virtual ~TTypedInput() = default;

    // Takes the value the text typed into the box holds. Empty when it did (or
    // nothing was typed); else why the text is no value, the text kept as typed.
    virtual QString TakeTyped() = 0;
};

namespace TypedInput {

// A key that types text, not a shortcut.
bool IsTextKey(const QKeyEvent* event);
// A key of text typed where the box's own value starts, as after Home, with
// that value untouched: the person types a new value, not a prefix to the old.
bool StartsAnew(const QLineEdit* line, const QKeyEvent* event);
// Says beside the box what it did not take, and why.
void Say(QWidget* box, const QString& text);
// Every typed box of the window takes what was typed into it. The first one
// that cannot takes the focus and says why in an error box; false then.
bool TakeAll(QWidget* window);

} // namespace TypedInput
