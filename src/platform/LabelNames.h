#pragma once

#include <QString>

class QLabel;
class QWidget;

// Every control that a label names carries the label's text as its accessible
// name, which is what screen readers and automation announce when it takes the
// focus. A label put beside a composite control (two controls side by side, such
// as a date and a time) names the control inside that takes the focus, and
// becomes its buddy, so its mnemonic lands there too. The inner line edit of an
// editable drop-down list carries the name as well, and drop-down lists are
// read out by their names, not their entries (AccessibleComboBox); a stack of
// pages offers only the page in front (AccessibleStackedWidget), and so does a
// wizard (AccessibleWizardPage). A label that names a value shown in another
// label becomes that value's description.
void NameControlsByLabels(QWidget* root);

// A label's text as it is read out: "&&" is an ampersand, a single "&" marks
// the mnemonic, and the colon after a caption is left out, so is the mark of
// a required field.
QString LabelReadText(const QString& text);

// The control that takes the focus for a label's buddy: a plain container
// passes it on to its focus proxy.
QWidget* LabelFocusTarget(QWidget* buddy);

// The label that names the control, or a control inside it (the field of a
// row that holds a button beside it); none when no label does.
QLabel* LabelOf(QWidget* control);
