#pragma once

#include <QIconEngine>
#include <QPixmap>

#include <functional>
#include <map>

class TIconPainter;

// An icon drawn by its recipe at a size only when that size is first asked for:
// a window with dozens of icons opens without drawing every size of each.
// The sizes offered are those toolbars and menus use; a request between two
// of them gets the next larger one scaled down, as with an icon of pixmaps.
class RecipeIconEngine : public QIconEngine {
public:
    using Recipe = std::function<void(TIconPainter&)>;

    explicit RecipeIconEngine(Recipe recipe);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    static int SideFor(const QSize& size);
    const QPixmap& Drawn(int side);

    Recipe m_recipe;
    std::map<int, QPixmap> m_drawn;
};
