#include "base/MetaTags.h"

#include <optional>

namespace {

constexpr qsizetype maxValue = 2000;

// The text between the double quotes that follow `from` after blanks and an
// optional "=", or nothing when they are not there.
std::optional<QStringView> quoted(QStringView line, qsizetype& from) {
    while (from < line.size() && (line.at(from).isSpace() || line.at(from) == QLatin1Char('=')))
        ++from;
    if (from >= line.size() || line.at(from) != QLatin1Char('"'))
        return std::nullopt;
    const qsizetype end = line.indexOf(QLatin1Char('"'), from + 1);
    if (end < 0)
        return std::nullopt;
    const QStringView text = line.sliced(from + 1, end - from - 1);
    from = end + 1;
    return text;
}

QString plain(QStringView text) {
    QString result;
    for (QChar c : text.left(maxValue)) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            result += c;
    }
    return result.trimmed();
}

} // namespace

QHash<QString, QString> ReadMetaTags(const QByteArray& page) {
    QHash<QString, QString> tags;
    const QString text = QString::fromUtf8(page);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        qsizetype at = line.indexOf(QLatin1String("META NAME"), 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        at += 9;
        const std::optional<QStringView> name = quoted(line, at);
        if (!name)
            continue;
        at = line.indexOf(QLatin1String("CONTENT"), at, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        at += 7;
        const std::optional<QStringView> value = quoted(line, at);
        const QString key = plain(*name);
        if (value && !key.isEmpty() && !tags.contains(key))
            tags.insert(key, plain(*value));
    }
    return tags;
}
