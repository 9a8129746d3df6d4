#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

struct CommandSpec;

// A command line taken apart by its command's options: the arguments in
// order, the values given to options and the flags set. Relative paths are
// read against the folder the command was typed in, which is not the folder
// of the program that may carry it out.
class CommandArguments {
public:
    // Reads the words after the command's name. Throws UsageError.
    static CommandArguments Parse(const CommandSpec& spec, const QStringList& words,
                                  const QString& folder);

    const CommandSpec& spec() const { return *m_spec; }
    const QStringList& arguments() const { return m_arguments; }
    // The "+NAME" words after the arguments, without their "+".
    const QStringList& tagWords() const { return m_tagWords; }
    QString argument(int index) const { return m_arguments.value(index); }

    bool has(const QString& option) const;
    QString value(const QString& option) const;
    // Every value of an option that repeats, in the order given.
    QStringList values(const QString& option) const { return m_repeated.value(option); }
    bool flag(const QString& option) const { return m_flags.contains(option); }
    // The options given, flags and values alike, in no particular order.
    QStringList given() const;

    QString folder() const { return m_folder; }
    // The path as typed, made absolute against the folder it was typed in.
    QString path(const QString& typed) const;

private:
    explicit CommandArguments(const CommandSpec& spec) : m_spec(&spec) {}

    const CommandSpec* m_spec;
    QStringList m_arguments;
    QStringList m_tagWords;
    QHash<QString, QString> m_values;
    QHash<QString, QStringList> m_repeated;
    QSet<QString> m_flags;
    QString m_folder;
};
