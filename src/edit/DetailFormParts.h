#pragma once

#include <QList>
#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TClientDataset;
class TDBMemo;

// Pieces the detail dialogs build their forms from.
namespace DetailFormParts {

// The label that names the control: its buddy, and its text the control's
// accessible name.
QLabel* BuddyLabel(const QString& text, QWidget* buddy);

// A box that shows a name chosen elsewhere (in the picker); it cannot be typed into.
QLineEdit* NameBox(const char* name);

// Two controls side by side as one field of a form row; an error mark of either
// goes right of both.
QWidget* Pair(QWidget* first, QWidget* second, int firstStretch = 1);

// Every label column as wide as the widest label, so that the controls of all
// the groups line up.
void AlignLabelColumns(const QList<QFormLayout*>& forms);

// A memo of notes or a description, in the typewriter font, with a vertical
// scroll bar; its accessible name is given.
TDBMemo* NotesMemo(TClientDataset* dataset, const QString& field, const char* name,
                   const QString& accessibleName);

// A tab page that the control fills.
QWidget* FillPage(QWidget* control, const char* name);

// A failed check also takes the user to the control.
bool PassedOrFocus(bool passed, QWidget* control);

} // namespace DetailFormParts
