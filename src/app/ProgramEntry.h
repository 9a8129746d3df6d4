#pragma once

#include <QByteArray>

#include <functional>

class TMainForm;

// How the program starts.
struct ProgramStart {
    // Hidden in the notification area, unattended (see TMainForm::FormCreate).
    bool tray = false;
    // Makes, once the window is made, what answers the requests of other
    // processes on the command channel; without it the program takes none.
    using Requests = std::function<QByteArray(const QByteArray& request)>;
    std::function<Requests(TMainForm& form)> answerRequests;
};

// Runs the program in the application made by the caller: refuses a second
// instance, makes the main window and runs the event loop until it closes.
// Returns the exit code.
int RunQuorvane(const ProgramStart& start = {});
