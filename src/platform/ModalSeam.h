#pragma once

#include "platform/FileChooser.h"

#include <functional>

class QDialog;

// Modal dialogs are shown through here, so tests can drive them without a person.
// Every labelled control of the dialog is announced by its label (LabelNames.h).
int ExecModal(QDialog& dialog);

using ModalHandler = std::function<int(QDialog&)>;
ModalHandler SetModalHandler(ModalHandler handler);

// Makes ChooseFile show the platform's file and folder dialogs.
void UseFileDialogs();
