/*
 * Turns text typed into a day of the week into a write. It ignores blank text and days with
 * several timesheets, and refuses unreadable or zero lengths. Otherwise it adds a timesheet when
 * the day has none, or changes the length of the day's one timesheet. The Outcome tells the page
 * whether something was written, a refusal to show, whether the week shown is stale after a
 * conflict, or the database's failure text.
 */
#include "lists/WeekEntry.h"

#include "base/TimesheetFigures.h"
#include "data/TimesheetRows.h"
#include "dataset/ERecordConflict.h"
#include "invoices/InvoiceStore.h"
#include "platform/DurationText.h"

#include <QObject>

namespace {

// A refusal writes nothing and leaves the week on screen current.
WeekEntry::Outcome refused(const QString& why) {
    return {false, why, false, QString()};
}

WeekEntry::Outcome add(const WeekProject& project, QDate day, Duration length,
                       const QString& person) {
    // Takes the category WeekTimes gives for the project; without one no row can be added.
    const QString category = WeekTimes::CategoryFor(project.projectKey);
    if (category.isEmpty())
        return refused(QObject::tr("A timesheet needs a task category, and there is none yet. "
                                   "Add one on the Categories page first."));
    // Picks a free start time on that day for the person. The end reached from it must still fit,
    // and this is checked before anything is written.
    const TDateTime start = WeekTimes::FreeStart(day, person);
    if (!TimesheetFigures::EndFits(TimesheetFigures::End(start, length, Duration())))
        return refused(TimesheetFigures::EndPastLastDay());
    // As the project picker of the timesheet window ticks it: a project with a rate is billed.
    TimesheetRows::Add({project.clientKey, project.projectKey, category, start, length, Duration(),
                        project.rate, project.rate > 0, QString(), QStringList()});
    return {true, QString(), false, QString()};
}

WeekEntry::Outcome change(const WeekCell& cell, Duration length) {
    // An unchanged length writes nothing and says nothing.
    if (length == cell.worked)
        return {};
    if (const std::optional<QString> invoice = InvoiceStore::BilledTimesheetBy(cell.key))
        return refused(QObject::tr("This timesheet is billed on invoice %1, which keeps the time "
                                   "it billed, so the week does not change it. To correct it, "
                                   "open it in the Timesheets list.")
                           .arg(*invoice));
    // The row's stamp from when the week was read goes with the key; a conflict raised by the
    // write reaches Enter as ERecordConflict.
    TimesheetRows::SetLength(cell.key, cell.stamp, length);
    return {true, QString(), false, QString()};
}

} // namespace

namespace WeekEntry {

Outcome Enter(const WeekProject& project, QDate day, const WeekCell& cell, const QString& text,
              const QString& person) {
    // Blank text, and a day holding more than one timesheet, return an empty Outcome: nothing
    // written, nothing to say.
    if (text.trimmed().isEmpty() || cell.count > 1)
        return {};
    const std::optional<Duration> length = ParseTypedDuration(text);
    if (!length)
        return refused(NotALengthText(text.trimmed()));
    if (length->isZero())
        return refused(QObject::tr("A timesheet needs a length longer than none. To remove one, "
                                   "delete it in the Timesheets list."));
    try {
        // The cell's count picks the path: 0 adds a timesheet, 1 changes it, and more were turned
        // away above.
        return cell.count == 0 ? add(project, day, *length, person) : change(cell, *length);
    } catch (const ERecordConflict& conflict) {
        // A conflict marks the week stale so the page reads it again, and the message adds that
        // the typed length was not saved.
        return {false,
                conflict.message() +
                    QObject::tr("\n\nYour length was not saved; the week now shows the "
                                "timesheet as it is."),
                true, QString()};
    } catch (const EDatabaseError& e) {
        // Any other database error comes back as failure text, not as a refusal.
        return {false, QString(), false, e.message()};
    }
}

} // namespace WeekEntry
