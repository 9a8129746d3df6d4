#include "lists/TTagSearchBox.h"

#include "base/TSQLFilter.h"
#include "base/TagNames.h"
#include "data/TagStore.h"
#include "dataset/DatabaseError.h"

namespace {

// Every tag; none when they cannot be read.
QStringList knownTags() {
    try {
        return TagStore::All();
    } catch (const EDatabaseError&) {
        return {};
    }
}

// The tag as the database writes it, when there is one of that name in any case.
QString knownName(const QStringList& known, const QString& name) {
    for (const QString& each : known) {
        if (each.compare(name, Qt::CaseInsensitive) == 0)
            return each;
    }
    return name;
}

} // namespace

TTagSearchBox::TTagSearchBox() {
    setObjectName(QStringLiteral("TagSearch"));
    setToolTip(tr("The entries that have every one of these tags, separated by commas."));
}

void TTagSearchBox::ReadKnownTags() {
    setKnownTags(knownTags());
}

// A row's tags are one text, "a, b, c": a name is the whole of it, or at its
// start, end or between two others.
QString TTagSearchBox::FilterCondition(const QString& tagsColumn) const {
    const QStringList typedTags = tags();
    if (typedTags.isEmpty())
        return QString();
    const QStringList known = knownTags();
    QStringList conditions;
    for (const QString& typed : typedTags) {
        const QString name = knownName(known, typed);
        conditions << QStringLiteral("(%1 = %2 OR %1 LIKE %3 OR %1 LIKE %4 OR %1 LIKE %5)")
                          .arg(tagsColumn, TSQLFilter::Quoted(name),
                               TSQLFilter::Quoted(name + QStringLiteral(", %")),
                               TSQLFilter::Quoted(QStringLiteral("%, ") + name),
                               TSQLFilter::Quoted(QStringLiteral("%, ") + name +
                                                  QStringLiteral(", %")));
    }
    return conditions.join(QStringLiteral(" AND "));
}
