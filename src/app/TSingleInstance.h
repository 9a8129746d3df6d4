#pragma once

#include <QLockFile>

// Keeps the program to one instance per user: the first instance holds a lock
// file in the user's runtime folder for as long as it runs. A lock left behind
// by an instance that crashed is taken over.
class TSingleInstance {
public:
    TSingleInstance();

    bool AnotherIsRunning() const { return m_anotherIsRunning; }

    // Shows the box that tells the user the program already runs.
    static void ShowAlreadyRunning();

    // The local socket on which the instance takes commands, beside the lock.
    static QString ChannelName();

private:
    QLockFile m_lock;
    bool m_anotherIsRunning;
};
