#pragma once

#include <QList>

#include <functional>

class QDialog;

// Plays the user in the program's modal dialogs during a test: each dialog shown
// modally is shown, active, and handed to the next queued script, which fills in
// controls and presses buttons. A dialog with no script, one left open by its
// script, or a script never used fails the test.
class ModalQueue {
public:
    using Script = std::function<void(QDialog&)>;

    ModalQueue();
    ~ModalQueue();
    ModalQueue(const ModalQueue&) = delete;
    ModalQueue& operator=(const ModalQueue&) = delete;

    void add(Script script);

private:
    int run(QDialog& dialog);

    QList<Script> m_scripts;
    std::function<int(QDialog&)> m_previous;
};
