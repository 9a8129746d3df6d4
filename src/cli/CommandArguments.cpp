/*
 * Splits a command's words into arguments, option values, flags and "+" tag words by the rules of
 * its CommandSpec, and answers the queries a command's run makes on the result. Parse is the only
 * way to build one. It throws UsageError for any word the spec does not allow, and it checks the
 * argument count only after every word is read.
 */
#include "cli/CommandArguments.h"

#include "cli/CommandSpec.h"
#include "cli/UsageError.h"

#include <QDir>

#include <optional>

CommandArguments CommandArguments::Parse(const CommandSpec& spec, const QStringList& words,
                                         const QString& folder) {
    CommandArguments parsed(spec);
    parsed.m_folder = folder;
    // Help needs nothing else to be right.
    const QStringList options = words.mid(0, words.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        parsed.m_flags.insert(QStringLiteral("help"));
        return parsed;
    }
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // The tag test comes before the "--" test, so "+" words are tags even after "--". Until
        // minArguments are filled they are plain arguments: with a minimum of one, "start +x"
        // takes "+x" as the project.
        if (spec.tagWords && word.startsWith(QLatin1Char('+')) &&
            parsed.m_arguments.size() >= spec.minArguments) {
            if (word.mid(1).trimmed().isEmpty())
                throw UsageError(QStringLiteral("a tag needs a name after +"));
            parsed.m_tagWords << word.mid(1);
            continue;
        }
        if (optionsEnded || !word.startsWith(QLatin1Char('-')) || word == QLatin1String("-")) {
            parsed.m_arguments << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Any single-dash word such as "-v" is refused; "-h" was already taken as help above.
        if (!word.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("unknown option %1").arg(word));
        QString name = word.mid(2);
        std::optional<QString> value;
        // The split is at the first "=", so "--map=a=b" gives the value "a=b".
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        const OptionSpec* option = spec.option(name);
        if (!option)
            throw UsageError(QStringLiteral("%1 has no option --%2").arg(spec.name, name));
        if (!option->takesValue()) {
            if (value)
                throw UsageError(QStringLiteral("--%1 takes no value").arg(name));
            parsed.m_flags.insert(name);
            continue;
        }
        if (!value) {
            if (i + 1 >= words.size())
                throw UsageError(QStringLiteral("--%1 needs %2").arg(name, option->valueName));
            // Otherwise the next word is the value even when it starts with "-", and the loop
            // skips it.
            value = words[++i];
        }
        // A repeating option also falls through to store its latest value in m_values, so has()
        // and value() see it; any other option given twice is refused.
        if (option->repeats)
            parsed.m_repeated[name] << *value;
        else if (parsed.m_values.contains(name))
            throw UsageError(QStringLiteral("--%1 is given twice").arg(name));
        parsed.m_values.insert(name, *value);
    }
    if (parsed.m_arguments.size() < spec.minArguments)
        throw UsageError(QStringLiteral("%1 needs %2").arg(spec.name, spec.arguments));
    // The quoted word is the first one over the limit: with a maximum of one and the arguments "a
    // b" it is "b".
    if (parsed.m_arguments.size() > spec.maxArguments)
        throw UsageError(
            QStringLiteral("%1 takes %2, not \"%3\"")
                .arg(spec.name,
                     spec.maxArguments == 0 ? QStringLiteral("no arguments") : spec.arguments,
                     parsed.m_arguments.value(spec.maxArguments)));
    return parsed;
}

bool CommandArguments::has(const QString& option) const {
    return m_values.contains(option);
}

QString CommandArguments::value(const QString& option) const {
    return m_values.value(option);
}

QStringList CommandArguments::given() const {
    QStringList names = m_values.keys();
    names += QStringList(m_flags.begin(), m_flags.end());
    return names;
}

// cleanPath removes "." and ".." parts, so "../x" typed in /a/b gives /a/x.
QString CommandArguments::path(const QString& typed) const {
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(typed));
}
