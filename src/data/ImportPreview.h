#pragma once

#include "import/ImportError.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The work of one client in a file, to compare with the other tracker's own report.
struct ImportClientTotal {
    QString client;
    qint64 seconds = 0;
    qint64 cents = 0;
};

// A row to be written, as it will be.
struct ImportPreviewRow {
    QDateTime start;
    qint64 seconds = 0;
    QString client;
    QString project;
    QString category;
    bool billable = false;
    qint64 cents = 0;
    QString notes;
};

// What an import will do, before anything is written.
struct ImportPreview {
    // Rows read, those of them imported before (they are left out), and rows
    // that cannot be read.
    qint64 rows = 0;
    qint64 alreadyImported = 0;
    qint64 badRowCount = 0;
    // The first bad rows, with their lines; the rest are counted only, so that
    // a file of nothing but bad rows never fills the memory.
    QList<ImportError> badRows;

    // Names as they will be: made new, or matched to one there already. A
    // project is named with its client ("Acme / Site").
    QStringList newClients;
    QStringList matchedClients;
    QStringList newProjects;
    QStringList matchedProjects;
    QStringList newCategories;
    QStringList matchedCategories;

    // The first rows to be written, to see that the columns were read as meant.
    QList<ImportPreviewRow> firstRows;

    // Every row read, imported before or not, by client in the order met.
    QList<ImportClientTotal> totals;

    qint64 newRows() const { return rows - alreadyImported; }
};
