#include "platform/ToolProcess.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

ToolResult RunTool(const QString& program, const QStringList& arguments, int timeLimitMs,
                   const ToolStreams& streams) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(streams.inputFile.isEmpty() ? QProcess::nullDevice()
                                                             : streams.inputFile);
    if (streams.outputFile.isEmpty())
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setStandardOutputFile(streams.outputFile, QIODevice::Truncate);
    if (!streams.environment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : streams.environment)
            environment.insert(variable.section(QLatin1Char('='), 0, 0),
                               variable.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(environment);
    }
    // The program ends with ours: left running, a backup tool would hold the
    // database against the next start. It is asked to end, not killed: the
    // database engine in it ends in order on SIGTERM, while a kill can leave
    // the engine's shared locks held for every other program that uses it.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) // ours ended before the line above
            ::_exit(127);
    });

    QEventLoop loop;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        process.kill();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });

    process.start();
    if (process.state() != QProcess::NotRunning) {
        limit.start(timeLimitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A killed process has ended only once it is reaped.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);

    ToolResult result;
    result.output =
        QString::fromLocal8Bit(streams.outputFile.isEmpty() ? process.readAll()
                                                            : process.readAllStandardError())
            .trimmed();
    if (process.error() == QProcess::FailedToStart)
        result.failure =
            QStringLiteral("%1 could not be started: %2").arg(program, process.errorString());
    else if (timedOut)
        result.failure = QStringLiteral("%1 did not finish within %2 seconds and was stopped.")
                             .arg(program)
                             .arg(timeLimitMs / 1000);
    else if (process.exitStatus() != QProcess::NormalExit)
        result.failure = QStringLiteral("%1 ended abnormally.").arg(program);
    else if (process.exitCode() != 0)
        result.failure =
            QStringLiteral("%1 ended with exit code %2.").arg(program).arg(process.exitCode());
    result.succeeded = result.failure.isEmpty();
    return result;
}
