/*
 * Builds the help texts as plain strings wrapped to 79 columns: the program's overview with its
 * list of commands, one command's usage with its options, the answer to an unknown command name
 * and the version line. wrapped lays out paragraphs, and entry puts a term and its text in two
 * columns with the text at column 24. Every text built with wrapped ends with a newline.
 */
#include "cli/CommandHelp.h"

#include "cli/CommandSpec.h"
#include "cli/Commands.h"
#include "cli/NameMatch.h"

#include <QStringList>

namespace {

// The width includes the indent.
constexpr int Width = 79;

// The paragraph's words in lines of the width, each after the indent; lines
// that start with blanks are kept as they are.
QString wrapped(const QString& text, int indent) {
    QString result;
    const QString margin(indent, QLatin1Char(' '));
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // An empty paragraph becomes a bare newline, and one that starts with a blank is kept
        // whole after the margin, never rewrapped.
        if (paragraph.startsWith(QLatin1Char(' ')) || paragraph.isEmpty()) {
            result += (paragraph.isEmpty() ? QString() : margin + paragraph) + QLatin1Char('\n');
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A line breaks before the word that would pass column 79. A single word longer than
            // that still stands unbroken on its own line, since a line is never emitted empty.
            if (!line.isEmpty() && indent + line.size() + 1 + word.size() > Width) {
                result += margin + line + QLatin1Char('\n');
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        result += margin + line + QLatin1Char('\n');
    }
    return result;
}

QString synopsis(const CommandSpec& spec) {
    QString text = QStringLiteral("quorvane ") + spec.name;
    if (!spec.arguments.isEmpty())
        text += QLatin1Char(' ') + spec.arguments;
    if (!spec.options.isEmpty())
        text += QStringLiteral(" [OPTIONS]");
    return text;
}

// A term, and its text beside it or, when the term is long, below it.
QString entry(const QString& term, const QString& text, int column) {
    QString line = QStringLiteral("  ") + term;
    // Example: "  start PROJECT" is 15 wide and 15 + 2 ≤ 24, so the text goes beside it. A term
    // line wider than 22 puts its text on the next line at the column.
    if (line.size() + 2 > column)
        return line + QLatin1Char('\n') + wrapped(text, column);
    // The text is wrapped with a margin of the full column, then as many leading blanks as the
    // term line is wide are cut. After "  start PROJECT", 24 − 15 = 9 blanks stay, so the text
    // starts at column 24.
    return line + wrapped(text, column).mid(line.size());
}

} // namespace

namespace CommandHelp {

QString Overview() {
    QString text = QStringLiteral("Usage: quorvane [--database LOCATION] "
                                  "[COMMAND [ARGUMENTS] [OPTIONS]]\n\n");
    text += wrapped(
        QStringLiteral("Without a command Quorvane Time Tracker opens its window, or with --tray "
                       "starts hidden in the notification area. With a command it does that one "
                       "thing and ends. While the program runs, commands go through it, so the "
                       "window shows what they do; the timer's commands start it in the tray when "
                       "it is not running."),
        0);
    text += QLatin1Char('\n');
    text += wrapped(
        QStringLiteral("--database LOCATION opens that database for this run in place of the one "
                       "in the options, which stay as they are: a database file, its folder, or "
                       "host[/port]:path (or alias) on a Firebird server. A command given it runs "
                       "in this process, only while the program is not running; the timer's "
                       "commands do not take it."),
        0);
    text += QStringLiteral("\nCommands:\n");
    // Commands appear in the order Commands() holds them, each with its summary beside it.
    for (const CommandSpec& spec : Commands())
        text += entry(
            spec.name + (spec.arguments.isEmpty() ? QString() : QLatin1Char(' ') + spec.arguments),
            spec.summary, 24);
    text += QLatin1Char('\n');
    text += wrapped(QStringLiteral("\"quorvane help COMMAND\" or \"quorvane COMMAND --help\" tells "
                                   "a command's options. Exit status: 0 done, 1 failed, 2 the "
                                   "command line is wrong. Messages go to standard error."),
                    0);
    return text;
}

QString Of(const CommandSpec& spec) {
    QString text = QStringLiteral("Usage: ") + synopsis(spec) + QStringLiteral("\n\n");
    text += wrapped(spec.summary, 0);
    if (!spec.details.isEmpty())
        text += QLatin1Char('\n') + wrapped(spec.details, 0);
    if (!spec.options.isEmpty()) {
        text += QStringLiteral("\nOptions:\n");
        for (const OptionSpec& option : spec.options)
            text +=
                entry(QStringLiteral("--") + option.name +
                          (option.takesValue() ? QLatin1Char(' ') + option.valueName : QString()),
                      OptionText(option), 24);
    }
    return text;
}

QString OptionText(const OptionSpec& option) {
    if (option.choices.isEmpty())
        return option.help;
    return option.help + QStringLiteral(": ") + option.choices.join(QStringLiteral(", "));
}

QString UnknownCommand(const QString& name) {
    // An empty name means the command line named no command at all.
    if (name.isEmpty())
        return QStringLiteral("no command given");
    QStringList names;
    for (const CommandSpec& spec : Commands())
        names << spec.name;
    // Other names go to NameMatch::NothingNamed with every command's name to compare against.
    return NameMatch::NothingNamed(QStringLiteral("command"), name, names);
}

QString Version() {
    // QUORVANE_VERSION must expand to a char string for QLatin1String.
    return QStringLiteral("Quorvane Time Tracker Pro %1\n").arg(QLatin1String(QUORVANE_VERSION));
}

} // namespace CommandHelp
