#pragma once

// The program's entry: without a command it opens the window (hidden in the
// notification area with --tray), or asks the instance already running to
// show its own; with a command it carries the command out, through the
// running program when there is one, and returns its exit status.
int RunProgram(int argc, char** argv);
