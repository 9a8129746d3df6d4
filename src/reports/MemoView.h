#pragma once

#include "reports/MemoText.h"
#include "reports/ReportView.h"
#include "reports/TextStyle.h"

// A box of text whose lines mix literal text with [NAME] references.
class MemoView : public ReportView {
public:
    using ReportView::ReportView;

    QStringList lines() const { return m_text.lines(); }
    void setLines(const QStringList& lines) { m_text = MemoText(lines); }
    void clear() { setLines({}); }

    const TextStyle& style() const { return m_style; }
    TextStyle& style() { return m_style; }

    // A stretching memo grows downwards to show all of its text.
    void setStretch(bool stretch) { m_stretch = stretch; }
    bool stretches() const override { return m_stretch; }

    // Values of references that are numbers show with so many decimals, in
    // the locale's form without thousands separators; -1 shows them as given.
    void setDecimals(int decimals) { m_decimals = decimals; }
    int decimals() const { return m_decimals; }

protected:
    PageItem makeItem(const MemoText::Resolver& resolve) const override;

private:
    MemoText m_text;
    TextStyle m_style;
    bool m_stretch = false;
    int m_decimals = -1;
};
