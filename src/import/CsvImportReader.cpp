/*
 * Reads a CSV export: TextLines feeds CsvTokenizer, whose first record is the header. takeHeader
 * maps it to the columns() of the subclass, and each later record is turned by fill into an
 * ImportRow, checked by ImportCheck and handed to the sink as a row or a bad row. When the date
 * order is to be detected and the file can seek, a first pass only scans dates until one settles
 * the order; the reader then seeks back, and a second pass converts. m_separator, m_at and m_order
 * carry over from the first pass to the second.
 */
#include "import/CsvImportReader.h"

#include "import/CsvHeader.h"
#include "import/CsvTokenizer.h"
#include "import/ImportCheck.h"
#include "import/ImportValues.h"

#include <utility>

CsvImportReader::CsvImportReader(const ImportOptions& options)
    : m_options(options), m_separator(options.separator) {}

// Only required columns are tested; an optional column that is missing never rules a format out.
bool CsvImportReader::fits(const QList<CsvColumn>& columns, const CsvHeader& header) {
    for (const CsvColumn& column : columns) {
        if (column.required && header.find(column.names) < 0)
            return false;
    }
    return true;
}

// The separator the tokenizer settled on is kept, so a second pass splits records the same way
// without detecting it again. A callback that stops the pass without calling fail counts as
// success, as when the date order is found. At the end, a failure of the tokenizer is handed to
// fail.
bool CsvImportReader::eachRecord(QIODevice& file, const EachRecord& each) {
    TextLines lines(file, m_options.encoding);
    CsvTokenizer records(lines, m_separator);
    QStringList fields;
    while (records.next(&fields)) {
        m_separator = records.separator();
        if (!each(fields, records.recordLine()))
            return failure().isEmpty();
    }
    return records.failure().isEmpty() || fail(records.failure());
}

bool CsvImportReader::readRows(QIODevice& file, ImportSink& sink) {
    const qint64 origin = file.pos();
    m_order = m_options.dateOrder;
    // A pipe cannot be read twice, so it gets one pass that converts with the order still set to
    // Detect.
    const bool scan = m_order == DateOrder::Detect && !file.isSequential();
    bool header = true;
    const bool read = eachRecord(file, [&](const QStringList& fields, qint64 line) {
        if (std::exchange(header, false))
            return takeHeader(fields);
        // settleDateOrder returns false once the order is known, which ends this pass early
        // without a failure.
        if (scan)
            return settleDateOrder(fields);
        convert(fields, line, sink);
        return true;
    });
    if (!read)
        return false;
    // The header flag is still set only when the file held no record at all, not even a header.
    if (header)
        return fail(tr("The file is empty."));
    // With scanning, the rows are only converted in the second pass, even when no date in the file
    // settled the order.
    if (!scan)
        return true;
    if (!file.seek(origin))
        return fail(tr("The file cannot be read a second time: %1").arg(file.errorString()));
    // The header record is skipped again here; takeHeader is not rerun, because the column mapping
    // from the first pass still holds.
    header = true;
    return eachRecord(file, [&](const QStringList& fields, qint64 line) {
        if (!std::exchange(header, false))
            convert(fields, line, sink);
        return true;
    });
}

// Every field starts unmapped (-1), so a field the format does not list reads as empty. A missing
// required column names its first header name, with "(*)" shown as an ellipsis. The header
// currency comes from the first matched column with text in parentheses, e.g. "Billable Rate
// (USD)" gives "USD".
bool CsvImportReader::takeHeader(const QStringList& fields) {
    const CsvHeader header(fields);
    m_headerSize = header.size();
    m_at.fill(-1);
    m_headerCurrency.clear();
    for (const CsvColumn& column : columns()) {
        QString inParentheses;
        const int at = header.find(column.names, &inParentheses);
        if (at < 0 && column.required) {
            QString name = column.names.value(0);
            name.replace(QLatin1String("(*)"), QStringLiteral("(\u2026)"));
            return fail(tr("This is not a %1 file: it has no column %2.")
                            .arg(formatName(), ImportValues::quoted(name)));
        }
        m_at[size_t(column.field)] = at;
        if (at >= 0 && !inParentheses.isEmpty() && m_headerCurrency.isEmpty())
            m_headerCurrency = inParentheses;
    }
    return true;
}

bool CsvImportReader::settleDateOrder(const QStringList& fields) {
    const QString date = text(fields, CsvField::Date);
    // The Start column is the fallback because it may hold a date with its time when the file has
    // no separate date column.
    m_order = ImportValues::orderOf(date.isEmpty() ? text(fields, CsvField::Start) : date);
    return m_order == DateOrder::Detect;
}

// A field that is unmapped, or that lies beyond the end of a short record, reads as empty; the
// text is trimmed.
QString CsvImportReader::text(const QStringList& fields, CsvField field) const {
    const int at = m_at[size_t(field)];
    return at >= 0 && at < fields.size() ? fields.at(at).trimmed() : QString();
}

void CsvImportReader::convert(const QStringList& fields, qint64 line, ImportSink& sink) const {
    // With a semicolon as separator the usual decimal mark is taken to be a comma, otherwise a
    // point.
    const QChar usualMark = m_separator == QLatin1Char(';') ? QLatin1Char(',') : QLatin1Char('.');
    const ImportValues values(m_order, m_options.decimalMark, usualMark);
    ImportRow row;
    row.line = line;
    QString why;
    // A record whose field count differs from the header is bad as a whole. Example: 5 fields
    // against a 6-column header gives "The row has 5 fields where the header has 6."
    if (fields.size() != m_headerSize)
        why = tr("The row has %1 fields where the header has %2.")
                  .arg(fields.size())
                  .arg(m_headerSize);
    else if (fill(fields, values, &row, &why))
        why = ImportCheck::problem(row);
    // When fill fails, why already holds the reason set by the value that could not be read.
    if (why.isEmpty())
        sink.row(row);
    else
        sink.badRow(ImportError{line, why});
}

// The order matters: the start is read against the row's date, and when there is no date the
// start's own date becomes the row's date. The end is read against the end date, which defaults to
// the row's date. Empty fields are skipped and keep the defaults of ImportRow.
bool CsvImportReader::fill(const QStringList& fields, const ImportValues& values, ImportRow* row,
                           QString* why) const {
    const auto at = [&](CsvField field) { return text(fields, field); };
    if (!at(CsvField::Date).isEmpty() && !values.date(at(CsvField::Date), &row->date, why))
        return false;
    if (!at(CsvField::Start).isEmpty()) {
        if (!values.moment(at(CsvField::Start), row->date, &row->start, why))
            return false;
        if (!row->date.isValid())
            row->date = row->start.date();
    }
    QDate endDay = row->date;
    if (!at(CsvField::EndDate).isEmpty() && !values.date(at(CsvField::EndDate), &endDay, why))
        return false;
    if (!at(CsvField::End).isEmpty() && !values.moment(at(CsvField::End), endDay, &row->end, why))
        return false;
    const bool hasLength = !at(CsvField::Length).isEmpty();
    if (hasLength && !values.length(at(CsvField::Length), &row->seconds, why))
        return false;
    if (row->start.isValid() && row->end.isValid()) {
        // Times alone past midnight: the next day, when the length says so.
        const QDateTime nextDay = row->end.addDays(1);
        // Example: start 23:00, end 01:00, length 2:00, no end-date column. End plus one day is
        // 01:00 the next day, 7200 seconds after the start, which matches the length within 60
        // seconds, so the end moves to the next day.
        if (m_at[size_t(CsvField::EndDate)] < 0 && row->end < row->start && hasLength &&
            qAbs(row->start.secsTo(nextDay) - row->seconds) < 60)
            row->end = nextDay;
        // Without a length column, the seconds come from the start and end themselves.
        if (!hasLength)
            row->seconds = row->start.secsTo(row->end);
    }

    row->client = at(CsvField::Client);
    row->project = at(CsvField::Project);
    row->category = at(CsvField::Category);
    row->notes = at(CsvField::Notes);
    row->tags = ImportValues::tags(at(CsvField::Tags));
    row->user = at(CsvField::User);
    // Trimming after the join removes the blank left by a missing part, so "Ann" with no last name
    // gives "Ann".
    if (row->user.isEmpty())
        row->user = QStringList{at(CsvField::FirstName), at(CsvField::LastName)}
                        .join(QLatin1Char(' '))
                        .trimmed();

    // billable is set only when the column has a value; otherwise the row's default stays.
    if (!at(CsvField::Billable).isEmpty()) {
        bool billable = false;
        if (!values.yesNo(at(CsvField::Billable), &billable, why))
            return false;
        row->billable = billable;
    }
    // Rate and amount are converted to cents the same way, each one only when its field has a
    // value.
    for (const auto& [field, money] : {std::pair{CsvField::Rate, &row->rateCents},
                                       std::pair{CsvField::Amount, &row->amountCents}}) {
        if (at(field).isEmpty())
            continue;
        qint64 cents = 0;
        if (!values.cents(at(field), &cents, why))
            return false;
        *money = cents;
    }
    // A Currency column in the row wins over the currency found in the header.
    row->currency = at(CsvField::Currency);
    if (row->currency.isEmpty())
        row->currency = m_headerCurrency;
    return true;
}
