#include "import/ImportFileProbe.h"

#include "import/CsvTokenizer.h"
#include "import/ImportFormatDetector.h"

#include <QBuffer>

namespace {

// Enough lines to meet a letter outside ASCII, if the file has any early on.
constexpr int LinesLookedAt = 200;

// The first bytes, ending at a line break unless the file ends first: a
// character cut at the end would look like another encoding.
QByteArray firstLines(QIODevice& file) {
    QByteArray start = file.peek(TextLines::MaxLineBytes);
    if (start.size() == TextLines::MaxLineBytes) {
        const qsizetype lastBreak = start.lastIndexOf('\n');
        if (lastBreak > 0)
            start.truncate(lastBreak + 1);
    }
    return start;
}

} // namespace

ImportFileProbe ImportFileProbe::Probe(QIODevice& file, TextEncoding encoding) {
    ImportFileProbe probe;
    probe.format = ImportFormatDetector::detect(file, encoding);
    QByteArray start = firstLines(file);
    QBuffer buffer(&start);
    buffer.open(QIODevice::ReadOnly);
    TextLines lines(buffer, encoding);
    QString line;
    for (int n = 0; n < LinesLookedAt && lines.next(&line); ++n) {
    }
    probe.encoding = lines.encoding();
    if (probe.format == ImportFormat::Csv) {
        buffer.seek(0);
        TextLines again(buffer, encoding);
        CsvTokenizer records(again);
        records.next(&probe.columns);
        for (QString& name : probe.columns)
            name = name.trimmed();
    }
    return probe;
}
