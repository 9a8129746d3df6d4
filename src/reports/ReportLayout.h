#pragma once

#include "reports/PageSetup.h"
#include "reports/ReportBand.h"

#include <memory>
#include <vector>

// What a report file describes: the page and the bands with their views.
// Bands and views are found by name, regardless of letter case.
class ReportLayout {
public:
    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }

    void addBand(std::unique_ptr<ReportBand> band);
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }
    ReportBand* firstBand(BandType type) const;

    // Null when the layout has no band or view of that name.
    ReportBand* findBand(const QString& name) const;
    ReportView* findView(const QString& name) const;
    template <class View> View* find(const QString& name) const {
        return dynamic_cast<View*>(findView(name));
    }

private:
    PageSetup m_page;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};
