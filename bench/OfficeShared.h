#pragma once

#include <QString>

// What the people of the office load share: the rows they all edit, and the
// journal each one keeps of what it did, for the check at the end.
namespace Office {

constexpr int SharedProjects = 5;
constexpr int SharedTimesheets = 20;

inline QString ClientKey() {
    return QStringLiteral("{OFFICE-C}");
}
inline QString CategoryKey() {
    return QStringLiteral("{OFFICE-K}");
}
inline QString ProjectKey(int i) {
    return QStringLiteral("{OFFICE-P%1}").arg(i);
}
inline QString TimesheetKey(int i) {
    return QStringLiteral("{OFFICE-T%1}").arg(i, 2, 10, QLatin1Char('0'));
}

// An edit appends its token to the row's notes: a token the database lost
// behind someone's back is missing at the end, one written twice is doubled.
inline QString TokenEnd() {
    return QStringLiteral(";");
}

// Journal lines: "<ms since the epoch> <what> <fields…>", fields without spaces.
//   run-start KEY | run-stop KEY written|waiting MS | run-written KEY
//   edit TABLE KEY TOKEN landed|changed|deleted|held|failed|unknown MS
//   reconnect ok|failed | message KIND | end pending N
} // namespace Office
