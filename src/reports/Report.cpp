/*
 * Loads a layout from a file, then builds pages from it and from each appended part before
 * numbering them all together.
 */
#include "reports/Report.h"

#include "reports/ReportBuilder.h"
#include "reports/ReportError.h"
#include "reports/ReportFileReader.h"

bool Report::load(const QString& fileName) {
    return ReportFileReader::read(fileName, m_layout, &m_error);
}

bool Report::build() {
    try {
        BuiltReport pages = ReportBuilder(m_layout, m_data, m_variables).build();
        for (Report* part : std::as_const(m_parts)) {
            // Each part takes this report's page setup, so every page shares one paper and
            // margins.
            part->m_layout.pageSetup() = m_layout.pageSetup();
            pages.pages +=
                ReportBuilder(part->m_layout, part->m_data, part->m_variables).build().pages;
        }
        ReportBuilder::NumberPages(pages);
        m_pages = std::move(pages);
        return true;
    } catch (const ReportError& e) {
        m_error = e.message();
        return false;
    }
}
