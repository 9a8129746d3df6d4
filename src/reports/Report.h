#pragma once

#include "reports/BuiltReport.h"
#include "reports/ReportLayout.h"

#include <QList>
#include <QString>

class ReportDataSource;
class ReportVariables;

// A report the program drives: load its file, find and change views and
// bands by name, give it rows and a variable callback, and build its pages.
class Report {
public:
    // Replaces the layout with the file's; on failure keeps the old one and
    // leaves the reason in errorString().
    bool load(const QString& fileName);

    ReportLayout& layout() { return m_layout; }
    const ReportLayout& layout() const { return m_layout; }

    // Neither is owned; both must outlive every build.
    void setDataSource(ReportDataSource* data) { m_data = data; }
    void setVariables(ReportVariables* variables) { m_variables = variables; }

    // A report whose pages follow this one's, on its paper, numbered with
    // them (a document's second part). Not owned; it must outlive every build.
    void appendPart(Report* part) { m_parts.append(part); }

    // Builds the pages from the layout and rows, then those of the parts;
    // false with errorString() set when a reference has no answer (the
    // previous pages are then kept).
    bool build();
    const BuiltReport& pages() const { return m_pages; }

    QString errorString() const { return m_error; }

private:
    ReportLayout m_layout;
    ReportDataSource* m_data = nullptr;
    ReportVariables* m_variables = nullptr;
    QList<Report*> m_parts;
    BuiltReport m_pages;
    QString m_error;
};
