#pragma once

#include "reports/BandType.h"
#include "reports/MemoText.h"
#include "reports/ReportView.h"

#include <QString>

#include <memory>
#include <vector>

// A strip of the page that prints as a whole: its views and its height in
// report units. A group header carries the expression whose change of value
// starts a new group; a group footer names its group header.
class ReportBand {
public:
    ReportBand(BandType type, const QString& name, double height);

    BandType type() const { return m_type; }
    QString name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // A header that is printed again at the top of every page its rows go on to.
    bool repeatsOnNewPage() const { return m_repeat; }
    void setRepeatsOnNewPage(bool repeat) { m_repeat = repeat; }

    const MemoText& condition() const { return m_condition; }
    void setCondition(const QString& expression) { m_condition = MemoText({expression}); }
    QString groupHeaderName() const { return m_groupHeaderName; }
    void setGroupHeaderName(const QString& name) { m_groupHeaderName = name; }

    void addView(std::unique_ptr<ReportView> view);
    const std::vector<std::unique_ptr<ReportView>>& views() const { return m_views; }
    ReportView* findView(const QString& name) const;
    bool stretches() const;

private:
    BandType m_type;
    QString m_name;
    double m_height;
    bool m_visible = true;
    bool m_repeat = false;
    MemoText m_condition;
    QString m_groupHeaderName;
    std::vector<std::unique_ptr<ReportView>> m_views;
};
