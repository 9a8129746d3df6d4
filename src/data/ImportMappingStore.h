#pragma once

#include "data/ImportMapping.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>

// The column mappings saved by name, in importmappings.json beside the
// options, under "ImportMappings" / name / what (a field's column, "dateOrder",
// "decimalMark", "separator", "encoding"). Load, change and Save in one go, as
// with the other settings files.
class ImportMappingStore {
public:
    explicit ImportMappingStore(const QString& fileName = FileName());

    static QString FileName();

    // In the order of their names, whatever the letter case.
    QStringList Names() const;
    // By its name exactly, else in any letter case.
    std::optional<ImportMapping> Find(const QString& name) const;
    void Put(const QString& name, const ImportMapping& mapping);
    void Remove(const QString& name);

    // Replaces the file atomically; false with the reason when it cannot be
    // written, or when the file there could not be read (it is not written over).
    bool Save(QString* error) const;
    // Why the file there could not be read; empty when it could, or is missing.
    QString Failure() const { return m_failure; }

private:
    QString foundName(const QString& name) const;

    QString m_fileName;
    QJsonObject m_mappings;
    QString m_failure;
};
