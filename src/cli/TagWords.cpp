/*
 * Gathers a command's tags from its +NAME words and its repeated --tag options, words first, and
 * lets TagNames::Unique drop repeats.
 */
#include "cli/TagWords.h"

#include "base/TagNames.h"
#include "cli/CommandArguments.h"
#include "cli/CommandSpec.h"

namespace TagWords {

namespace {

const QString TagOption = QStringLiteral("tag");

} // namespace

OptionSpec Option() {
    return {TagOption,
            QStringLiteral("NAME"),
            QStringLiteral("a tag of the timesheet (or +NAME); give it once for each tag"),
            {},
            true};
}

QStringList Of(const CommandArguments& arguments) {
    // A tag given both ways keeps the place of its word.
    return TagNames::Unique(arguments.tagWords() + arguments.values(TagOption));
}

} // namespace TagWords
