#pragma once

class TProjectTimerFrame;

// What a command may use besides the program-wide options and data module:
// the timer page of the program it runs in, when it runs in one.
struct CommandContext {
    TProjectTimerFrame* timerPage = nullptr;
};
