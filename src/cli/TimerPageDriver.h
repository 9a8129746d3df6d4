#pragma once

#include "timer/TimerRun.h"

#include <optional>

class TProjectTimerFrame;
struct ProjectRow;

// Works the timer page of the running program as a person would: picks the
// row and the category, presses its buttons and writes in its notes, so the
// page's own rules, messages, recovery entry and timesheet row all apply.
class TimerPageDriver {
public:
    explicit TimerPageDriver(TProjectTimerFrame& page) : m_page(page) {}

    std::optional<TimerRun> Run() const;
    // The running run's own moment, to count it up to.
    QDateTime Now() const;
    // The category's name as the page's choice lists it; empty when it does not.
    QString CategoryName(const QString& key) const;

    // Starts the project's row with the category (the page's own choice when
    // empty). False when the page refused (its message tells why).
    bool Start(const ProjectRow& project, const QString& categoryKey);
    void SetNotes(const QString& notes);
    // The tags of the run, or of the next one when none runs.
    void SetTags(const QStringList& tags);
    // A line after the notes typed so far.
    void AddNotes(const QString& notes);
    // Pause, or Resume while paused.
    void TogglePause();
    // A pause ends first. False when the page did not stop.
    bool Stop();

private:
    TProjectTimerFrame& m_page;
};
