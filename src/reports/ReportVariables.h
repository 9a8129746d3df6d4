#pragma once

#include <QString>

#include <optional>

// The program's answers to the names a report refers to. The report asks for
// every [NAME] in print order, once per band printed; a name left unanswered
// falls back to the current row's field of that name and then to the report's
// own variables: PAGE, PAGES, DATE and TIME.
class ReportVariables {
public:
    virtual ~ReportVariables() = default;

    // Called before every build, so running totals start again when a report
    // is built a second time (after a page set-up, for instance).
    virtual void buildStarted() {}
    virtual std::optional<QString> value(const QString& name) = 0;
};
