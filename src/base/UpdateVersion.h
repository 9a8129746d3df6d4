#pragma once

#include <QList>
#include <QString>

// A dotted version number such as 7.0.2.208.
class UpdateVersion {
public:
    // Reads one to eight parts of one to eighteen digits each. Throws
    // EUpdateError quoting the text for anything else ("7.x", "", a part too
    // large to compare), so a bad page never passes for an old or a new version.
    static UpdateVersion Parse(const QString& text);

    // Compares part by part from the left as numbers, a missing part counting
    // as 0; parts beyond the last part of `current` are not looked at.
    bool IsNewerThan(const UpdateVersion& current) const;

    const QList<quint64>& Parts() const { return m_parts; }

private:
    QList<quint64> m_parts;
};
