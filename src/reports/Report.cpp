#include "reports/Report.h"

#include "reports/ReportBuilder.h"
#include "reports/ReportError.h"
#include "reports/ReportFileReader.h"

bool Report::load(const QString& fileName) {
    return ReportFileReader::read(fileName, m_layout, &m_error);
}

bool Report::build() {
    try {
        m_pages = ReportBuilder(m_layout, m_data, m_variables).build();
        return true;
    } catch (const ReportError& e) {
        m_error = e.message();
        return false;
    }
}
