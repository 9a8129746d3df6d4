#pragma once

#include <QList>
#include <QString>

class QHeaderView;

// A list page's section of listgrid.ini in the program folder: the width of
// each grid column ("Col"n, column 0 being the indicator column), whether the
// page fits it to its texts because the person never sized it ("Fit"n), the
// column shown at each position ("Pos"n, as an index in the order the columns
// were defined), the last sort made by a click on a column title and the
// fields last chosen for an export.
class ListGridSettings {
public:
    static constexpr int DefaultWidth = 80;

    explicit ListGridSettings(const QString& section);
    static QString FileName();
    QString section() const { return m_section; }

    // Widths (where none is stored, 80 or the width of the column's title when
    // that is wider; for the indicator a missing or stored 80 gives its own
    // width), then the order when "Pos0" is stored. An order that does not
    // name every column once is ignored. Returns the columns the page fits to
    // their texts: those with no width stored or marked to fit.
    QList<int> LoadLayout(QHeaderView& indicator, QHeaderView& columns) const;
    // False when the file could not be written, with the reason in error.
    bool SaveLayout(const QHeaderView& indicator, const QHeaderView& columns,
                    const QList<int>& fitted, QString* error = nullptr) const;

    // The stored field, a blank and the stored direction; a single blank when
    // no sort is stored.
    QString ReadSortOrder() const;
    bool SaveSortOrder(const QString& field, const QString& direction,
                       QString* error = nullptr) const;

    // The fields last chosen for an export, as a comma text.
    QString ReadExportFields() const;
    bool SaveExportFields(const QString& fieldNames, QString* error = nullptr) const;

private:
    QString m_section;
};
