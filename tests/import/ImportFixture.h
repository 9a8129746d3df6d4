/*
 * Shared helpers for the import-reader tests. readerFor builds a reader from a short name, and
 * sample loads a file from the samples directory. readBytes runs a reader over a QBuffer,
 * gathering good and bad rows through CollectedRows together with the result flag and failure
 * text. describe flattens one row into a single comparable line, and Pipe gives readers a
 * sequential device that cannot seek.
 */
#pragma once

#include "import/ClockifyCsvReader.h"
#include "import/HarvestCsvReader.h"
#include "import/ICalendarReader.h"
#include "import/KimaiCsvReader.h"
#include "import/MappedCsvReader.h"
#include "import/TimewarriorReader.h"
#include "import/TogglCsvReader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <memory>

// A pipe: bytes read once, front to back, with no going back.
class Pipe : public QIODevice {
public:
    explicit Pipe(const QByteArray& bytes) : m_bytes(bytes) {}
    bool isSequential() const override { return true; }
    // Adds the unread tail to what QIODevice has already buffered; for 10 bytes with 4 consumed,
    // that is 6 plus the buffered count.
    qint64 bytesAvailable() const override {
        return m_bytes.size() - m_at + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Clamps to what is left: with 10 bytes, m_at at 8 and maxSize 4, n is 2, and once every
        // byte is given n is 0.
        const qint64 n = qMin(maxSize, qint64(m_bytes.size()) - m_at);
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    // Writing is refused by returning -1.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// Keeps what a reader gives, for the tests to compare.
struct CollectedRows : ImportSink {
    QList<ImportRow> rows;
    QStringList bad;
    void row(const ImportRow& row) override { rows.append(row); }
    void badRow(const ImportError& error) override {
        // Stores each bad row as "line: reason".
        bad.append(QStringLiteral("%1: %2").arg(error.line).arg(error.reason));
    }
};

// One row on one line, every field in it, so a table can hold what a reader must give.
inline QString describe(const ImportRow& r) {
    // An absent amount shows as "-"; otherwise it shows the whole number of cents.
    const auto money = [](const std::optional<qint64>& cents) {
        return cents ? QString::number(*cents) : QStringLiteral("-");
    };
    // Each multi-argument arg fills the lowest placeholders left, so the six strings take %2 to %7
    // and seconds takes %8. Billable has three states, yes, no and "-", and tags are joined with
    // '+'.
    return QStringLiteral("%1 %2 | %3 | %4 | %5 %6 %7 %8s%9 | %10 | billable %11 | rate %12 "
                          "amount %13 %14 | tags %15 | %16 | key %17")
        .arg(r.line)
        .arg(r.client, r.project, r.category, r.date.toString(Qt::ISODate),
             r.start.toString(Qt::ISODate), r.end.toString(Qt::ISODate))
        .arg(r.seconds)
        .arg(r.running ? QStringLiteral(" running") : QString())
        .arg(r.notes)
        .arg(r.billable ? (*r.billable ? QStringLiteral("yes") : QStringLiteral("no"))
                        : QStringLiteral("-"))
        .arg(money(r.rateCents), money(r.amountCents), r.currency, r.tags.join(QLatin1Char('+')),
             r.user, r.sourceKey());
}

// The person's own CSV in tests/import/samples/own.csv, mapped by its German header.
inline CsvMapping ownMapping() {
    // Maps each field to the German header of that sample's columns.
    return {{CsvField::Date, QStringLiteral("Tag")},
            {CsvField::Client, QStringLiteral("Kunde")},
            {CsvField::Project, QStringLiteral("Projekt")},
            {CsvField::Category, QStringLiteral("Tätigkeit")},
            {CsvField::Start, QStringLiteral("Von")},
            {CsvField::End, QStringLiteral("Bis")},
            {CsvField::Length, QStringLiteral("Stunden")},
            {CsvField::Notes, QStringLiteral("Notiz")},
            {CsvField::Billable, QStringLiteral("Abrechenbar")},
            {CsvField::Rate, QStringLiteral("Satz")}};
}

// An unknown name stops the run through qFatal, so a mistyped name cannot pass silently.
inline std::unique_ptr<ImportReader> readerFor(const QString& name,
                                               const ImportOptions& options = ImportOptions()) {
    if (name == QLatin1String("toggl"))
        return std::make_unique<TogglCsvReader>(options);
    if (name == QLatin1String("clockify"))
        return std::make_unique<ClockifyCsvReader>(options);
    if (name == QLatin1String("harvest"))
        return std::make_unique<HarvestCsvReader>(options);
    if (name == QLatin1String("kimai"))
        return std::make_unique<KimaiCsvReader>(options);
    if (name == QLatin1String("timewarrior"))
        return std::make_unique<TimewarriorReader>(options);
    if (name == QLatin1String("ical"))
        return std::make_unique<ICalendarReader>(options);
    if (name == QLatin1String("own"))
        return std::make_unique<MappedCsvReader>(ownMapping(), options);
    qFatal("no reader named %s", qPrintable(name));
}

inline QByteArray sample(const QString& name) {
    // The samples directory comes from the QUORVANE_IMPORT_SAMPLES macro, and a file that won't
    // open aborts the run.
    QFile file(QStringLiteral(QUORVANE_IMPORT_SAMPLES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no sample %s", qPrintable(name));
    return file.readAll();
}

// What reading bytes gives: the rows, the bad rows, and the failure ("" when read).
struct ReadResult {
    CollectedRows collected;
    bool read = false;
    QString failure;
};

// The bytes are taken by value so the buffer reads a local copy that lives until the read ends.
inline ReadResult readBytes(ImportReader& reader, QByteArray bytes) {
    ReadResult result;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    result.read = reader.read(buffer, result.collected);
    // The failure text is taken whether read returned true or false.
    result.failure = reader.failure();
    return result;
}
