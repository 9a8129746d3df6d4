#pragma once

class QFileDialog;

// Qt's own file dialog, used where the desktop offers none, labelled as the
// program's dialogs are: its boxes ("Look in", "Files of type") named by their
// labels, not read out by the folder or the filter they show, and every label
// with a mnemonic. A dialog of the desktop's own is left as it is.
void LabelFileDialog(QFileDialog& dialog);
