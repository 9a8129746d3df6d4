#pragma once

#include <QPointer>
#include <QStringList>

class TDBComboBox;

// An editable drop-down list backed by a list file: the file's values become the
// box's items when this is made, and SaveIfChanged writes the items back when
// they differ from what was loaded.
class TComboListFile {
public:
    TComboListFile(TDBComboBox* combo, const QString& fileName);

    QString fileName() const { return m_fileName; }
    // False, with the reason in error, when the file could not be written.
    bool SaveIfChanged(QString& error) const;

private:
    QPointer<TDBComboBox> m_combo;
    QString m_fileName;
    QStringList m_loaded;
};
