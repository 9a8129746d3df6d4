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
    if (!socket.canReadLine())
        return CommandOutput::Failed(QStringLiteral("the program ended before it answered"));
    const std::optional<CommandOutput> answer = ChannelMessage::ReadAnswer(socket.readLine());
    if (answer)
        return answer;
    return CommandOutput::Failed(QStringLiteral("the program's answer could not be read"));
}

} // namespace ProgramClient
