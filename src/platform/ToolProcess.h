#pragma once

#include <QString>
#include <QStringList>

// How a run of an outside program ended.
struct ToolResult {
    bool succeeded = false; // ran to its end with exit code 0
    QString output;         // what it wrote, output and errors together
    QString failure;        // why it did not succeed, when it did not
};

// What a run reads and writes besides its arguments: files in place of its
// standard input and output (none: no input; output kept in ToolResult), and
// variables added to its environment (a password, never on its command line).
struct ToolStreams {
    QString inputFile;
    QString outputFile;
    QStringList environment; // NAME=value
};

// Runs a program to its end with no standard input unless given one, so a
// program that asks for a key sees the end of its input instead of waiting for
// ever. It is killed after timeLimitMs, and when this program ends first.
// Meanwhile the program's timers and painting go on; user input waits until
// the run is over.
ToolResult RunTool(const QString& program, const QStringList& arguments, int timeLimitMs,
                   const ToolStreams& streams = {});
