#pragma once

// Counts a modal dialog, message box or file chooser as open for its lifetime.
// What such a window uses must outlive it, so the program may not end under it.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // How many are open, one inside the other.
    static int OpenCount();
};
