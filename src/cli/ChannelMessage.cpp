/*
 * Writes and reads the lines of the command channel. Requests carry either a show flag or the
 * words of a command line with the folder they were typed in; answers carry the exit status, the
 * output bytes as base64 and the error text. Each message is compact JSON on one line, and a
 * reader gives nothing for a line that is not a JSON object or lacks what its kind needs.
 */
#include "cli/ChannelMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString ShowKey = QStringLiteral("show");
const QString WordsKey = QStringLiteral("words");
const QString FolderKey = QStringLiteral("folder");
const QString StatusKey = QStringLiteral("status");
const QString OutKey = QStringLiteral("out");
const QString ErrKey = QStringLiteral("err");

QByteArray line(const QJsonObject& object) {
    // The compact form escapes line breaks inside strings, so a whole message stays on one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QJsonObject> object(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    // Text that is not JSON, or JSON that is not an object, such as an array, is no message.
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

namespace ChannelMessage {

QByteArray ShowRequest() {
    return line({{ShowKey, true}});
}

QByteArray CommandRequest(const QStringList& words, const QString& folder) {
    return line({{WordsKey, QJsonArray::fromStringList(words)}, {FolderKey, folder}});
}

std::optional<Request> ReadRequest(const QByteArray& text) {
    const std::optional<QJsonObject> json = object(text);
    if (!json)
        return std::nullopt;
    Request request;
    // A missing key reads as false or empty; a word that is not a string becomes an empty word.
    request.show = json->value(ShowKey).toBool();
    for (const QJsonValue& word : json->value(WordsKey).toArray())
        request.words << word.toString();
    request.folder = json->value(FolderKey).toString();
    // A request must ask to show the window or carry words; a folder alone is not enough.
    if (!request.show && request.words.isEmpty())
        return std::nullopt;
    return request;
}

QByteArray Answer(const CommandOutput& output) {
    // The output goes as base64, so its bytes pass through JSON unchanged even when they are not
    // valid text.
    return line({{StatusKey, int(output.status())},
                 {OutKey, QString::fromLatin1(output.out().toBase64())},
                 {ErrKey, output.err()}});
}

std::optional<CommandOutput> ReadAnswer(const QByteArray& text) {
    const std::optional<QJsonObject> json = object(text);
    // Only the status is required; a missing out or err reads as empty.
    if (!json || !json->contains(StatusKey))
        return std::nullopt;
    return CommandOutput::Of(QByteArray::fromBase64(json->value(OutKey).toString().toLatin1()),
                             json->value(ErrKey).toString(), json->value(StatusKey).toInt());
}

} // namespace ChannelMessage
