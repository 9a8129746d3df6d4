/*
 * Finds a command's option by its name without "--": the first match, or nullptr when none
 * matches.
 */
#include "cli/CommandSpec.h"

const OptionSpec* CommandSpec::option(const QString& name) const {
    for (const OptionSpec& spec : options) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}
