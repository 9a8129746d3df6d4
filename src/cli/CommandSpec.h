#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CommandArguments;
class CommandOutput;
struct CommandContext;

// One option of a command: a flag, or a name followed by its value.
struct OptionSpec {
    QString name;      // without the leading "--"
    QString valueName; // as help shows the value; empty for a flag
    QString help;
    QStringList choices = {}; // the values it takes, when they are few
    bool repeats = false;     // may be given more than once, each value kept

    bool takesValue() const { return !valueName.isEmpty(); }
};

// Where a command can run. The database is open in one process at a time, and
// the timer lives in the program: a command that needs either goes to the
// running program when there is one.
enum class CommandPlace {
    Anywhere, // needs neither: help, version
    Database, // in the running program, else in this process
    Timer,    // in the running program, started in the tray when none runs
    // in the running program, else in this process with the database when it
    // opens and without it when it does not: the timer's status
    TimerFile,
};

using CommandRun =
    std::function<void(const CommandArguments&, CommandOutput&, const CommandContext&)>;

// A command of the command line: what help says of it, what it takes, where it runs.
struct CommandSpec {
    QString name;
    QString arguments; // as the synopsis shows them, "PROJECT" or "[COMMAND]"
    int minArguments = 0;
    int maxArguments = 0;
    QString summary; // one line in the list of commands
    QString details; // the paragraphs of its own help
    QList<OptionSpec> options;
    CommandPlace place = CommandPlace::Anywhere;
    CommandRun run;
    // Takes "+NAME" words after its arguments, each a tag.
    bool tagWords = false;

    const OptionSpec* option(const QString& name) const;
};
