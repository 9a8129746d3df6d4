/*
 * Peeks at a file's first bytes to decide its format. The first line that is not blank is checked
 * for a bracket or BEGIN:VCALENDAR; failing both, the first CSV record is matched against each
 * known layout's required columns in turn.
 */
#include "import/ImportFormatDetector.h"

#include "import/ClockifyCsvReader.h"
#include "import/CsvHeader.h"
#include "import/CsvTokenizer.h"
#include "import/HarvestCsvReader.h"
#include "import/KimaiCsvReader.h"
#include "import/TogglCsvReader.h"

#include <QBuffer>

ImportFormat ImportFormatDetector::detect(QIODevice& file, TextEncoding encoding) {
    QByteArray start = file.peek(TextLines::MaxLineBytes);
    QBuffer buffer(&start);
    buffer.open(QIODevice::ReadOnly);
    TextLines lines(buffer, encoding);
    QString first;
    // Blank lines before the first line with text are skipped; a peek with no text at all gives
    // Unknown.
    do {
        if (!lines.next(&first))
            return ImportFormat::Unknown;
    } while (first.trimmed().isEmpty());
    if (first.trimmed().startsWith(QLatin1Char('[')))
        return ImportFormat::Timewarrior;
    if (first.trimmed().compare(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive) == 0)
        return ImportFormat::ICal;

    // The line reader above has already taken the first line, so a fresh reader starts again from
    // the first peeked byte.
    buffer.seek(0);
    TextLines again(buffer, encoding);
    CsvTokenizer records(again);
    QStringList names;
    // A header of fewer than two names gives Unknown rather than Csv.
    if (!records.next(&names) || names.size() < 2)
        return ImportFormat::Unknown;
    const CsvHeader header(names);
    // The layouts are tried in this order, so a header that fits several of them is taken as the
    // first one listed.
    const std::pair<ImportFormat, QList<CsvColumn>> layouts[] = {
        {ImportFormat::Toggl, TogglCsvReader::layout()},
        {ImportFormat::Clockify, ClockifyCsvReader::layout()},
        {ImportFormat::Harvest, HarvestCsvReader::layout()},
        {ImportFormat::Kimai, KimaiCsvReader::layout()},
    };
    for (const auto& [format, columns] : layouts) {
        if (CsvImportReader::fits(columns, header))
            return format;
    }
    return ImportFormat::Csv;
}
