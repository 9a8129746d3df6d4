#pragma once

#include <QString>

// Record keys for many rows written at once. Each is a GUID in the form
// NewRecordKey gives, and they sort in the order they are made: a hundred
// thousand random keys land all over the key index, each on a page the small
// page cache has to fetch and write back; these land at one end of it.
class RecordKeySequence {
public:
    RecordKeySequence();

    QString next();

private:
    // The first 25 characters of a new GUID's form ("{XXXXXXXX-XXXX-4XXX-YXXX-"),
    // its version and variant kept; the last group counts.
    QString m_prefix;
    quint64 m_count = 0;
};
