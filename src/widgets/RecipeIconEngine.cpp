/*
 * Serves an icon from its recipe, drawing each listed side once and keeping it in m_drawn. SideFor
 * picks the smallest listed side that covers the request, and Drawn fetches that side or draws it.
 * pixmap then scales the result down to actualSize and, for modes other than Normal, lets the
 * style restyle it.
 */
#include "widgets/RecipeIconEngine.h"

#include "widgets/TIconPainter.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace {

constexpr std::array sides = {16, 20, 22, 24, 32, 48, 64};

} // namespace

RecipeIconEngine::RecipeIconEngine(Recipe recipe) : m_recipe(std::move(recipe)) {}

// Takes the smallest listed side at least min(width, height): 30x40 gives 32, and anything over 64
// gives 64.
int RecipeIconEngine::SideFor(const QSize& size) {
    const int wanted = std::min(size.width(), size.height());
    const auto* larger =
        std::find_if(sides.begin(), sides.end(), [wanted](int side) { return side >= wanted; });
    return larger == sides.end() ? sides.back() : *larger;
}

const QPixmap& RecipeIconEngine::Drawn(int side) {
    auto it = m_drawn.find(side);
    if (it == m_drawn.end())
        it = m_drawn.emplace(side, TIconPainter::Picture(m_recipe, side)).first;
    return it->second;
}

QSize RecipeIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // Never larger than asked for: 30x40 gives min(32, 30, 40) = 30, so 30x30, and 100x100 gives
    // 64x64.
    const int side = std::min({SideFor(size), size.width(), size.height()});
    return {side, side};
}

QPixmap RecipeIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // An empty size yields a null pixmap without drawing anything.
    if (size.isEmpty())
        return {};
    QPixmap picture = Drawn(SideFor(size));
    const QSize actual = actualSize(size, mode, state);
    if (picture.size() != actual)
        picture = picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Normal)
        return picture;
    // Disabled, active and selected looks come from the style, as for any icon.
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

void RecipeIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    const QPixmap picture = pixmap(rect.size(), mode, state);
    QRect target(QPoint(), picture.size());
    // A smaller pixmap is centred in the rectangle, not stretched to fill it.
    target.moveCenter(rect.center());
    painter->drawPixmap(target, picture);
}

QList<QSize> RecipeIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (int side : sides)
        sizes << QSize(side, side);
    return sizes;
}

QIconEngine* RecipeIconEngine::clone() const {
    // The copy takes the recipe and the sides already drawn.
    return new RecipeIconEngine(*this);
}

QString RecipeIconEngine::key() const {
    return QStringLiteral("RecipeIconEngine");
}
