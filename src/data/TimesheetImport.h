#pragma once

#include "data/ImportPreview.h"
#include "import/ImportSink.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Takes a reader's rows and makes them timesheets: clients, projects and
// categories matched to those there already by name whatever the letter case,
// the others planned new; rows imported before (by their source key) left
// out; a preview of all of it before write() stores the rest as one batch.
class TimesheetImport : public ImportSink {
public:
    // More rows than one import keeps in memory at once.
    static constexpr qsizetype MostRows = 500000;

    // Reads the names there are and the format's rows imported before. The
    // format names the reader ("toggl"); the file is kept by name with the
    // batch. A row past `mostRows` stops the reading (ImportStopped).
    TimesheetImport(const QString& format, const QString& fileName, qsizetype mostRows = MostRows);

    // The client of rows whose file names none (Timewarrior's, KTimeTracker's,
    // a CSV without the column); an empty name keeps "No client". Before reading.
    void setClientOfRowsWithout(const QString& name) { m_clientOfRowsWithout = name.trimmed(); }

    void row(const ImportRow& row) override;
    void badRow(const ImportError& error) override;

    const ImportPreview& preview() const { return m_preview; }

    // Keeps a backup of the database, then writes the new clients, projects,
    // categories and rows, each row with the batch and its source key, in one
    // transaction: all of it or, on any failure (thrown as EDatabaseError),
    // nothing. A backup that fails refuses the import (EImportRefused) before
    // anything is written. The batch's key; empty, with no backup, when there
    // was nothing new to write, as on a second call.
    QString write();
    // The backup the last write() made; empty before one did.
    QString backupFile() const { return m_backupFile; }

private:
    struct Named {
        QString key;
        QString name;
        bool planned = false;
        double rate = 0;   // a project's
        QString clientKey; // a project's
        // Whether a row to be written has it.
        bool used = false;
    };
    struct Planned {
        QString sourceKey;
        QString clientKey;
        QString projectKey;
        QString categoryKey;
        QDateTime start;
        qint64 seconds = 0;
        double rate = 0;
        bool billable = false;
        qint64 cents = 0;
        QString notes;
        QStringList tags;
    };

    void readNames();
    void readImported();
    QString sourceKeyOf(const ImportRow& row);
    // The one there is, else a new one planned.
    Named& client(const QString& name);
    Named& project(const Named& owner, const QString& name);
    Named& category(const QString& name);
    // Said in the preview, as made or matched, the first time a row to be written has it.
    static void use(Named& named, QStringList& made, QStringList& matched, const QString& shown);
    void addTotal(const QString& client, qint64 seconds, qint64 cents);

    QString m_format;
    QString m_fileName;
    qsizetype m_mostRows;
    QString m_clientOfRowsWithout;
    ImportPreview m_preview;
    QHash<QString, Named> m_clients;
    QHash<QString, Named> m_projects;
    QHash<QString, Named> m_categories;
    QSet<QString> m_imported;
    // How often each row's content came in this file so far.
    QHash<QByteArray, int> m_seen;
    QHash<QString, qsizetype> m_totalOf;
    QList<Planned> m_planned;
    QString m_backupFile;
};
