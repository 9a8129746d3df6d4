#include "cli/WindowStartWords.h"

#include "cli/UsageError.h"

namespace {

// Qt's own options, as QGuiApplication and QApplication read them (with one
// dash or two); those of the first list take the next word as their value.
const QStringList QtOptionsWithValue = {QStringLiteral("platform"),
                                        QStringLiteral("platformpluginpath"),
                                        QStringLiteral("platformtheme"),
                                        QStringLiteral("plugin"),
                                        QStringLiteral("qwindowgeometry"),
                                        QStringLiteral("geometry"),
                                        QStringLiteral("qwindowtitle"),
                                        QStringLiteral("title"),
                                        QStringLiteral("qwindowicon"),
                                        QStringLiteral("icon"),
                                        QStringLiteral("session"),
                                        QStringLiteral("display"),
                                        QStringLiteral("name"),
                                        QStringLiteral("style"),
                                        QStringLiteral("stylesheet")};
const QStringList QtFlags = {QStringLiteral("reverse"), QStringLiteral("nograb"),
                             QStringLiteral("dograb"), QStringLiteral("widgetcount"),
                             QStringLiteral("testability")};

// The option's name without its dashes and without "=value"; empty for a word
// that is no option.
QString optionName(const QString& word) {
    if (!word.startsWith(QLatin1Char('-')))
        return QString();
    QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

} // namespace

namespace WindowStartWords {

bool Tray(const QStringList& words) {
    bool tray = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        const QString name = optionName(word);
        if (word == QLatin1String("--tray")) {
            tray = true;
        } else if (QtFlags.contains(name) || name.startsWith(QLatin1String("qmljsdebugger"))) {
            continue;
        } else if (QtOptionsWithValue.contains(name)) {
            // "-style=Fusion" carries its value; "-platform offscreen" has it next.
            if (!word.contains(QLatin1Char('=')) && ++i == words.size())
                throw UsageError(QStringLiteral("%1 needs a value").arg(word));
        } else if (name.isEmpty()) {
            throw UsageError(
                QStringLiteral("\"%1\" is no command; the commands come first").arg(word));
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(word));
        }
    }
    return tray;
}

} // namespace WindowStartWords
