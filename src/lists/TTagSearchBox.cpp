#include "lists/TTagSearchBox.h"

#include "base/TSQLFilter.h"
#include "data/TagStore.h"
#include "dataset/DatabaseError.h"

namespace {

// The key of the tag of that name; empty when there is none or it cannot be read.
QString keyOf(const QString& name) {
    try {
        return TagStore::KeyOf(name);
    } catch (const EDatabaseError&) {
        return QString();
    }
}

} // namespace

TTagSearchBox::TTagSearchBox() {
    setObjectName(QStringLiteral("TagSearch"));
    setToolTip(tr("The entries that have every one of these tags, separated by commas."));
}

void TTagSearchBox::ReadKnownTags() {
    try {
        setKnownTags(TagStore::All());
    } catch (const EDatabaseError&) {
        setKnownTags({});
    }
}

// By key, not by name: a name may hold "%" or "_", which LIKE would take as
// wildcards. A tag that does not exist is on no row, and no row's keys are
// empty.
QString TTagSearchBox::FilterCondition(const QString& tagKeysColumn) const {
    QStringList conditions;
    for (const QString& typed : tags()) {
        const QString key = keyOf(typed);
        conditions << (key.isEmpty()
                           ? QStringLiteral("%1 = ''").arg(tagKeysColumn)
                           : QStringLiteral("%1 LIKE %2")
                                 .arg(tagKeysColumn,
                                      TSQLFilter::Quoted(QStringLiteral("%") + key + u'%')));
    }
    return conditions.join(QStringLiteral(" AND "));
}
