/*
 * Stacks the timer grid above the notes in a vertical splitter. The grid has stretch 0, so any
 * extra height goes to the notes. The grid height saved in the config store is read at
 * construction, applied on the first show, and written again after every drag of the handle.
 */
#include "timer/TimerSplitter.h"

#include "base/TConfigStore.h"
#include "platform/LayoutNotSaved.h"

namespace {

const QString SplitterName = QStringLiteral("splitter");

} // namespace

TimerSplitter::TimerSplitter(QWidget* grid, QWidget* notes, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), m_grid(grid) {
    setObjectName(QStringLiteral("JvSplitter1"));
    setAccessibleName(QStringLiteral("Projects and notes"));
    setChildrenCollapsible(false);
    addWidget(grid);
    addWidget(notes);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // A value is stored only when the key exists. Otherwise m_gridHeight stays -1, and showEvent
    // leaves the default sizes.
    if (const std::optional<int> height =
            TConfigStore(TConfigStore::MainFormFileName()).ReadInteger(QString(), SplitterName))
        m_gridHeight = *height;
    connect(this, &QSplitter::splitterMoved, this, &TimerSplitter::SaveGridHeight);
}

void TimerSplitter::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    if (m_gridHeight < 0)
        return;
    // For example, with 600 pixels in total and 250 saved, the sizes are 250 and 350. With 700
    // saved they are 700 and 1, because the notes never get less than 1.
    const int total = sizes().value(0) + sizes().value(1);
    setSizes({m_gridHeight, std::max(total - m_gridHeight, 1)});
    // Setting it back to -1 makes later shows keep whatever sizes the person has.
    m_gridHeight = -1;
}

void TimerSplitter::SaveGridHeight() {
    TConfigStore store(TConfigStore::MainFormFileName());
    // The grid's current height is saved after each move. A failed save is reported but does not
    // undo the move.
    store.WriteInteger(QString(), SplitterName, m_grid->height());
    QString error;
    if (!store.Save(&error))
        TellLayoutNotSaved(TConfigStore::MainFormFileName(), error);
}
