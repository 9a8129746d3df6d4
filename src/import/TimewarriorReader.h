#pragma once

#include "import/ImportReader.h"

#include <QCoreApplication>

class QByteArray;

// Timewarrior's `timew export`: a JSON array of intervals with UTC moments
// (20261103T081500Z), tags and an annotation. Read one interval at a time, so
// an export of any size is never held whole. An interval without an end is
// still running: it comes as a row marked running, without a length. The
// interval's start is its id: the numbers timew shows change as intervals come
// and go, and two intervals never start together.
class TimewarriorReader : public ImportReader {
    Q_DECLARE_TR_FUNCTIONS(TimewarriorReader)

public:
    explicit TimewarriorReader(const ImportOptions& options = ImportOptions());

    bool readRows(QIODevice& file, ImportSink& sink) override;

private:
    void convert(const QByteArray& interval, qint64 line, ImportSink& sink) const;

    ImportOptions m_options;
};
