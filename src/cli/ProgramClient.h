#pragma once

#include "cli/CommandOutput.h"

#include <QByteArray>

#include <optional>

// The other end of the running program's command channel.
namespace ProgramClient {

// Sends the request and waits for the answer as long as the program works
// on it. Nothing when no program took the connection within the time.
std::optional<CommandOutput> Send(const QByteArray& request, int connectMs);

} // namespace ProgramClient
