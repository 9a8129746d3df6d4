#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class ExportSheet;

// One file format a list can be exported to.
class ExportFormat {
public:
    virtual ~ExportFormat() = default;

    virtual QString name() const = 0;      // as the export dialog lists it
    virtual QString extension() const = 0; // without the dot
    // The whole file. Throws EWriteError when it cannot be made.
    virtual QByteArray render(const ExportSheet& sheet) const = 0;
    // What the export dialog tells of the file while the format is chosen.
    virtual QString note() const { return QString(); }

    QString fileFilter() const; // for the file dialog
};

// The file formats in the order the export dialog offers them.
std::vector<std::unique_ptr<ExportFormat>> ExportFileFormats();
