#pragma once

#include "cli/CommandSpec.h"

#include <QList>
#include <QString>

#include <functional>

class TBaseListFrame;

// A search of a list page as an option of the export command: the option,
// and the search control of the page it fills, found by its name. A search of
// names beginning so has the names it looks through.
struct ListSearchOption {
    OptionSpec option;
    QString control;
    std::function<QStringList()> names = {};
};

// A list page the export command writes, by the name typed for it.
struct ExportList {
    QString name;
    QString title; // as help shows it
    std::function<TBaseListFrame*()> create;
    QList<ListSearchOption> searches;
    // The list's tick box filters instead of its searches: one or the other.
    bool tickOrSearch = false;
};

// Every list that can be exported, in the order of the navigation bar.
const QList<ExportList>& ExportLists();
const ExportList* FindExportList(const QString& name);
