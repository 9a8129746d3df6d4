/*
 * Launches this executable detached with --tray, the stored environment, the program folder and
 * null standard streams, and keeps the process id.
 */
#include "cli/TrayStart.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>

bool TrayStart::Start() {
    QProcess program;
    program.setProgram(QCoreApplication::applicationFilePath());
    program.setArguments({QStringLiteral("--tray")});
    program.setProcessEnvironment(m_environment);
    program.setWorkingDirectory(ProgramFolder());
    program.setStandardInputFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    return program.startDetached(&m_pid);
}

bool TrayStart::Running() const {
    // Signal 0 sends nothing; the call succeeds only while the id still names a process this one
    // may signal.
    return m_pid > 0 && ::kill(pid_t(m_pid), 0) == 0;
}
