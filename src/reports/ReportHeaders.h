#pragma once

class QString;
class Report;

// Fills a loaded report's company header and footer from the options: the
// logo (PageLogo), the company name (CompanyNameHeader), the address lines
// (AddressLineHeader, one line per comma-separated item) and the footer text
// (PageFooter); makes the band PageHeader1 visible when any of the first three
// is set. Views the report lacks are skipped. Throws ReportError when the logo
// file cannot be read as a picture.
void ApplyReportHeaders(Report& report);

// The memo ReportHeader, when the report has one, reads "Client Listing".
void SetClientListingTitle(Report& report);

// The memo ReportCriteria, when the report has one, reads the criteria the
// report's rows were chosen by.
void SetReportCriteria(Report& report, const QString& criteria);
