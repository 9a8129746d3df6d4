/*
 * Replaces the picture only when the file decodes, and turns the view into a picture page item
 * with its box, image and alignment.
 */
#include "reports/PictureView.h"

bool PictureView::loadFile(const QString& fileName) {
    QImage image;
    if (!image.load(fileName))
        return false;
    m_image = image;
    return true;
}

PageItem PictureView::makeItem(const MemoText::Resolver&) const {
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = rect();
    item.image = m_image;
    item.style.alignment = m_alignment;
    return item;
}
