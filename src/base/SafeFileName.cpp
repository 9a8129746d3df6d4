#include "base/SafeFileName.h"

namespace {

constexpr qsizetype maxLength = 100;
constexpr qsizetype maxExtension = 10;

bool allowed(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char(' ') || QStringView(u"._-+()[]~,").contains(c);
}

} // namespace

QString SafeFileName(const QString& name) {
    const qsizetype slash =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString result;
    for (QChar c : QStringView(name).sliced(slash + 1)) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        result += allowed(c) ? c : QLatin1Char('_');
    }
    qsizetype start = 0;
    while (start < result.size() && QStringView(u".- ").contains(result.at(start)))
        ++start;
    result.remove(0, start);
    while (!result.isEmpty() && QStringView(u". ").contains(result.back()))
        result.chop(1);
    if (result.size() > maxLength) {
        const qsizetype dot = result.lastIndexOf(QLatin1Char('.'));
        const QString extension =
            dot > 0 && result.size() - dot <= maxExtension ? result.sliced(dot) : QString();
        result = result.left(maxLength - extension.size()).trimmed() + extension;
    }
    return result;
}
