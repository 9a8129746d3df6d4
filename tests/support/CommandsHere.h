#pragma once

#include "cli/CommandRunner.h"

#include <QStringList>
#include <QTemporaryDir>

// Commands carried out in this process, as they are without a running
// program, with a folder of their own for the files they write.
class CommandsHere {
protected:
    CommandOutput run(const QStringList& words) const {
        return CommandRunner::Run(words, m_out.path(), CommandContext{});
    }
    QString out(const char* name) const { return m_out.filePath(QLatin1String(name)); }
    QString outFolder() const { return m_out.path(); }

private:
    QTemporaryDir m_out;
};
