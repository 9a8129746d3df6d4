#include "base/UpdateVersion.h"

#include "base/EUpdateError.h"
#include "base/StringTable.h"

namespace {

constexpr int maxParts = 8;
constexpr int maxDigits = 18; // below 2^63, so every part compares exactly

bool allDigits(QStringView part) {
    if (part.isEmpty() || part.size() > maxDigits)
        return false;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

UpdateVersion UpdateVersion::Parse(const QString& text) {
    const QString trimmed = text.trimmed();
    const QList<QStringView> parts = QStringView(trimmed).split(QLatin1Char('.'));
    UpdateVersion version;
    for (QStringView part : parts) {
        if (parts.size() > maxParts || !allDigits(part)) {
            throw EUpdateError(FormatText(
                QStringLiteral("The version \"%s\" on the update page is not a version number."),
                {trimmed.left(40)}));
        }
        version.m_parts << part.toULongLong();
    }
    return version;
}

bool UpdateVersion::IsNewerThan(const UpdateVersion& current) const {
    for (qsizetype i = 0; i < current.m_parts.size(); ++i) {
        const quint64 mine = m_parts.value(i, 0);
        if (mine != current.m_parts.at(i))
            return mine > current.m_parts.at(i);
    }
    return false;
}
