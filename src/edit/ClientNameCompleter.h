#pragma once

class QLineEdit;

// Typing in a box that takes a client offers the clients whose names hold what
// was typed, in any letter case; the list is read when the box is set up.
void CompleteClientNames(QLineEdit* box);
