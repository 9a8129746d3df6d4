/*
 * Writes program options into named views of a loaded report: the logo, the company name, the
 * address lines and the footer text. It also fills the title and criteria memos that particular
 * reports use. Each view is looked up by name and left alone when the layout has none.
 */
#include "reports/ReportHeaders.h"

#include "base/CommaText.h"
#include "base/TProgramOptions.h"
#include "reports/MemoView.h"
#include "reports/PictureView.h"
#include "reports/Report.h"
#include "reports/ReportError.h"

void ApplyReportHeaders(Report& report) {
    const ReportLayout& layout = report.layout();
    bool headerUsed = false;
    if (!options->LogoFileName.isEmpty()) {
        if (auto* logo = layout.find<PictureView>(QStringLiteral("PageLogo"))) {
            // A logo that cannot be loaded aborts with ReportError rather than printing the header
            // without it.
            if (!logo->loadFile(options->LogoFileName))
                throw ReportError(QStringLiteral("The logo %1 cannot be read as a picture.")
                                      .arg(options->LogoFileName));
            logo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            logo->setBandAlignment(Qt::AlignRight);
        }
        // This is set whenever the option is filled, even when the layout has no PageLogo view.
        headerUsed = true;
    }
    if (!options->CompanyName.isEmpty()) {
        if (auto* name = layout.find<MemoView>(QStringLiteral("CompanyNameHeader")))
            name->setLines({options->CompanyName});
        headerUsed = true;
    }
    if (!options->AddressLine.isEmpty()) {
        if (auto* address = layout.find<MemoView>(QStringLiteral("AddressLineHeader"))) {
            // The options keep the lines as comma text: a line holding a comma is quoted.
            address->setLines(FromCommaText(options->AddressLine));
        }
        headerUsed = true;
    }
    if (auto* footer = layout.find<MemoView>(QStringLiteral("PageFooter"))) {
        // The footer is always rewritten: with BottomText when it is set, otherwise with the
        // program's name followed by its version.
        footer->setLines({options->BottomText.isEmpty() ? QStringLiteral("Quorvane Time Tracker ") +
                                                              QLatin1String(QUORVANE_VERSION)
                                                        : options->BottomText});
    }
    // The band is only ever shown here, never hidden. Without any header option it keeps the
    // visibility the report file gave it.
    if (ReportBand* band = layout.findBand(QStringLiteral("PageHeader1")); band && headerUsed)
        band->setVisible(true);
}

void SetClientListingTitle(Report& report) {
    if (auto* title = report.layout().find<MemoView>(QStringLiteral("ReportHeader")))
        title->setLines({QStringLiteral("Client Listing")});
}

void SetReportCriteria(Report& report, const QString& criteria) {
    if (auto* memo = report.layout().find<MemoView>(QStringLiteral("ReportCriteria")))
        memo->setLines({criteria});
}
