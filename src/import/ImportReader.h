#pragma once

#include "import/ImportOptions.h"
#include "import/ImportSink.h"
#include "import/ImportStopped.h"

#include <QIODevice>

// Reads one format's file into rows. read() gives every row it can read to the
// sink and every other row as a bad row; it returns false, with failure() in
// words, when the file as a whole cannot be read (empty, of another format,
// a line too long, a quote never closed, a sink that takes no more rows), and
// then nothing of it may be used.
class ImportReader {
public:
    virtual ~ImportReader() = default;
    bool read(QIODevice& file, ImportSink& sink) {
        try {
            return readRows(file, sink);
        } catch (const ImportStopped& stopped) {
            return fail(stopped.why);
        }
    }
    QString failure() const { return m_failure; }

protected:
    virtual bool readRows(QIODevice& file, ImportSink& sink) = 0;
    bool fail(const QString& why) {
        m_failure = why;
        return false;
    }

private:
    QString m_failure;
};
