#pragma once

#include <QString>

class QHeaderView;

// Keeps a grid's column widths and column order in a section of listgrid.ini in
// the program folder: the width of column n under "Col"n, the column shown at
// position n under "Pos"n.
class GridColumnLayout {
public:
    explicit GridColumnLayout(const QString& section);

    static QString FileName();

    // Missing or unusable values leave the header as it is.
    void Load(QHeaderView& header) const;
    // False when the file could not be written, with the reason in error.
    bool Save(const QHeaderView& header, QString& error) const;

private:
    QString m_section;
};
