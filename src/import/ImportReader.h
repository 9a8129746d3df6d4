#pragma once

#include "import/ImportOptions.h"
#include "import/ImportSink.h"

#include <QIODevice>

// Reads one format's file into rows. read() gives every row it can read to the
// sink and every other row as a bad row; it returns false, with failure() in
// words, when the file as a whole cannot be read (empty, of another format,
// a line too long, a quote never closed), and then nothing of it may be used.
class ImportReader {
public:
    virtual ~ImportReader() = default;
    virtual bool read(QIODevice& file, ImportSink& sink) = 0;
    QString failure() const { return m_failure; }

protected:
    bool fail(const QString& why) {
        m_failure = why;
        return false;
    }

private:
    QString m_failure;
};
