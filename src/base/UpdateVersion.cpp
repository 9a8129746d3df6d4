/*
 * Turns update-page version text into a list of unsigned parts and compares two such lists from
 * the left. Parse throws before returning any version whose text it cannot compare exactly.
 */
#include "base/UpdateVersion.h"

#include "base/EUpdateError.h"
#include "base/StringTable.h"

#include <algorithm>

namespace {

constexpr int maxParts = 8;
constexpr int maxDigits = 18; // below 2^63, so every part compares exactly

bool allDigits(QStringView part) {
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

UpdateVersion UpdateVersion::Parse(const QString& text) {
    const QString trimmed = text.trimmed();
    const QList<QStringView> parts = QStringView(trimmed).split(QLatin1Char('.'));
    UpdateVersion version;
    for (QStringView part : parts) {
        const bool number = allDigits(part);
        // Text such as "1..2" or an empty string still yields parts, each empty one read as 0. The
        // part count is checked on every pass, so a text with too many parts throws at the first.
        if (parts.size() > maxParts || (number && part.size() > maxDigits)) {
            throw EUpdateError(FormatText(
                QStringLiteral("The version \"%s\" on the update page is not a version number."),
                {trimmed.left(40)}));
        }
        version.m_parts << (number ? part.toULongLong() : 0);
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
