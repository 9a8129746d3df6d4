#pragma once

#include <QList>
#include <QString>

// A dotted version number such as 7.0.2.208.
class UpdateVersion {
public:
    // Reads one to eight parts; a part that is not a number ("beta" of
    // "7.1.beta", an empty one) counts as 0. Throws EUpdateError quoting the
    // text for more parts or for a number of more than eighteen digits, which
    // could not be compared exactly.
    static UpdateVersion Parse(const QString& text);

    // Compares part by part from the left as numbers, a missing part counting
    // as 0; parts beyond the last part of `current` are not looked at.
    bool IsNewerThan(const UpdateVersion& current) const;

    const QList<quint64>& Parts() const { return m_parts; }

private:
    QList<quint64> m_parts;
};
