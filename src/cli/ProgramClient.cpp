#include "cli/ProgramClient.h"

#include "app/TSingleInstance.h"
#include "cli/ChannelMessage.h"

#include <QLocalSocket>

namespace ProgramClient {

std::optional<CommandOutput> Send(const QByteArray& request, int connectMs) {
    QLocalSocket socket;
    socket.connectToServer(TSingleInstance::ChannelName());
    if (!socket.waitForConnected(connectMs))
        return std::nullopt;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(connectMs))
        return std::nullopt;
    // A report or an export may take the program a while.
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState)
        socket.waitForReadyRead(-1);
    // A program started for the timer ends once its run stops; a command that
    // came as it ended was most likely never taken.
    if (!socket.canReadLine())
        return CommandOutput::Failed(
            QStringLiteral("Quorvane closed before it answered, as it does once the run it was "
                           "started for stops; the command may not have been carried out: see "
                           "\"quorvane status\" and give it again"));
    const std::optional<CommandOutput> answer = ChannelMessage::ReadAnswer(socket.readLine());
    if (answer)
        return answer;
    return CommandOutput::Failed(QStringLiteral("the program's answer could not be read"));
}

} // namespace ProgramClient
