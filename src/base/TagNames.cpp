/*
 * Turns typed tag text into a list of distinct names and back.
 */
#include "base/TagNames.h"

namespace TagNames {

QStringList Unique(const QStringList& names) {
    QStringList unique;
    for (const QString& given : names) {
        for (const QString& name : given.split(QLatin1Char(','))) {
            // Trimmed again after the cut, which may end in a blank: "Work, work , Home" gives
            // Work and Home.
            const QString trimmed = name.simplified().left(MaxLength).trimmed();
            if (!trimmed.isEmpty() && !Holds(unique, trimmed))
                unique << trimmed;
        }
    }
    return unique;
}

QStringList Split(const QString& text) {
    return Unique({text});
}

QString Join(const QStringList& names) {
    return names.join(QStringLiteral(", "));
}

bool Holds(const QStringList& names, const QString& name) {
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace TagNames
