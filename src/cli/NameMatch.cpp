/*
 * Resolves a typed name against a list. Find returns the exact matches, or failing those the
 * matches in any letter case. Near ranks the names that contain the text or are a few edits from
 * it, and NothingNamed turns those into a refusal message. distance is the edit count behind Near,
 * computed on case-folded text.
 */
#include "cli/NameMatch.h"

#include <algorithm>
#include <vector>

namespace {

// The edits from one text to the other in lower case: a letter added,
// dropped, changed, or two neighbours swapped.
int distance(const QString& a, const QString& b) {
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    const qsizetype columns = y.size() + 1;
    // A flat table of (len(x)+1) × (len(y)+1) cells; cell (i, j) holds the edits between the first
    // i letters of x and the first j of y.
    std::vector<int> d(size_t((x.size() + 1) * columns));
    const auto at = [&d, columns](qsizetype i, qsizetype j) -> int& {
        return d[size_t(i * columns + j)];
    };
    for (qsizetype i = 0; i <= x.size(); ++i)
        at(i, 0) = int(i);
    for (qsizetype j = 0; j <= y.size(); ++j)
        at(0, j) = int(j);
    for (qsizetype i = 1; i <= x.size(); ++i) {
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const int change = x[i - 1] == y[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
            // Two swapped neighbours cost one edit, not two: "teh" to "the" gives 1.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(x.size(), y.size());
}

QList<int> matching(const QString& typed, const QStringList& names, Qt::CaseSensitivity cs) {
    QList<int> found;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(typed, cs) == 0)
            found << i;
    }
    return found;
}

} // namespace

namespace NameMatch {

QList<int> Find(const QString& typed, const QStringList& names) {
    const QList<int> exact = matching(typed, names, Qt::CaseSensitive);
    return exact.isEmpty() ? matching(typed, names, Qt::CaseInsensitive) : exact;
}

QStringList Near(const QString& typed, const QStringList& names, int limit) {
    // A slip per three letters, and at least one.
    const int slips = std::max(1, int(typed.size()) / 3);
    struct Candidate {
        int distance;
        QString name;
    };
    std::vector<Candidate> near;
    for (const QString& name : names) {
        // A name that holds the typed text, like "Website" for "web", ranks as if exact, ahead of
        // any name with typing slips.
        const int d = name.contains(typed, Qt::CaseInsensitive) ? 0 : distance(typed, name);
        if (d <= slips)
            near.push_back({d, name});
    }
    // Names come out by distance, and equal distances in the user's locale order.
    std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.name.localeAwareCompare(b.name) < 0;
    });
    QStringList result;
    for (const Candidate& candidate : near) {
        if (!result.contains(candidate.name))
            result << candidate.name;
        if (result.size() == limit)
            break;
    }
    return result;
}

// Suggests at most Near's default of five names.
QString NothingNamed(const QString& what, const QString& typed, const QStringList& names) {
    QString text = QStringLiteral("no %1 is named \"%2\"").arg(what, typed);
    const QStringList near = Near(typed, names);
    if (!near.isEmpty())
        text += QStringLiteral("; did you mean \"") + near.join(QStringLiteral("\", \"")) +
                QStringLiteral("\"?");
    return text;
}

} // namespace NameMatch
