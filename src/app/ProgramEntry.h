#pragma once

// Runs the program in the application made by the caller: refuses a second
// instance, makes the main window and runs the event loop until it closes.
// Returns the exit code.
int RunQuorvane();
