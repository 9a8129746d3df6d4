#pragma once

#include "reports/ReportView.h"

#include <QImage>

// A picture scaled into its box, keeping its proportions, and placed there by
// its alignment.
class PictureView : public ReportView {
public:
    using ReportView::ReportView;

    QImage image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }
    // False, leaving the picture as it was, when the file cannot be read as a picture.
    bool loadFile(const QString& fileName);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

protected:
    PageItem makeItem(const MemoText::Resolver& resolve) const override;

private:
    QImage m_image;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};
