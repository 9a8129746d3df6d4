#pragma once

// Shows the program's message boxes as modal QMessageBox windows.
void InstallDialogMessageHandler();
