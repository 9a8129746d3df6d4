#pragma once

#include "cli/CommandOutput.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The lines that go over the running program's command channel: a request
// to carry out a command line (its words and the folder they were typed in)
// or to show the window, and the command's output coming back. Each is one
// line of JSON.
namespace ChannelMessage {

struct Request {
    bool show = false;
    QStringList words;
    QString folder;
};

QByteArray ShowRequest();
QByteArray CommandRequest(const QStringList& words, const QString& folder);
// Nothing when the line is no request.
std::optional<Request> ReadRequest(const QByteArray& line);

QByteArray Answer(const CommandOutput& output);
// Nothing when the line is no answer.
std::optional<CommandOutput> ReadAnswer(const QByteArray& line);

} // namespace ChannelMessage
