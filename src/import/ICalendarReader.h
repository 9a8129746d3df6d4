#pragma once

#include "import/ImportReader.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

typedef struct _icaltimezone icaltimezone;
typedef struct icalproperty_impl icalproperty;

// KTimeTracker's calendar file: its tasks are to-dos, a sub-task RELATED-TO its
// parent; the time worked is an event RELATED-TO its task, from DTSTART to
// DTEND. The top task is the project, the sub-tasks down to the event's its
// category ("Design / Logo"); the event's UID is its id. One component is
// parsed at a time: a file is read twice, tasks and time zones first, as an
// event may come before its task; from a pipe the events wait for the end.
class ICalendarReader : public ImportReader {
    Q_DECLARE_TR_FUNCTIONS(ICalendarReader)

public:
    explicit ICalendarReader(const ImportOptions& options = ImportOptions());
    ~ICalendarReader() override;
    ICalendarReader(const ICalendarReader&) = delete;
    ICalendarReader& operator=(const ICalendarReader&) = delete;

    bool readRows(QIODevice& file, ImportSink& sink) override;

private:
    struct Task {
        QString name;
        QString parent;
    };
    // A component's text, of the kind (VEVENT) that begins on the line.
    using EachComponent =
        std::function<void(const QString& kind, const QByteArray& text, qint64 line)>;

    bool eachComponent(QIODevice& file, const EachComponent& each);
    void take(const QString& kind, const QByteArray& text);
    // The event as a row without its project and category, and its task's UID;
    // nothing, with why, when it cannot be read.
    std::optional<ImportRow> eventRow(const QByteArray& text, qint64 line, QString* task,
                                      QString* why) const;
    // The property's moment: UTC, in its TZID's zone, else floating local
    // time; invalid when it is not a real day and time.
    QDateTime moment(icalproperty* property) const;
    // The project and category of the task's place among the tasks.
    void place(ImportRow& row, const QString& task) const;

    ImportOptions m_options;
    QHash<QString, Task> m_tasks;
    QHash<QString, icaltimezone*> m_zones;
};
