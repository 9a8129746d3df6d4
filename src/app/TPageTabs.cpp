/*
 * Keeps a QTabWidget's list tabs and the caption panel in step. OpenListPage finds a tab by its
 * caption, or makes a sheet and fills it from a factory. Activate and CloseActivePage change the
 * current tab. Each of these ends in PageChange, which updates the panel and emits PageChanged.
 * Every change the code makes itself runs with m_programChange set, so the currentChanged signal
 * routed to UserChange is ignored, and m_leftCaption moves only when the user picks a tab. A sheet
 * holds its page as the first item of a vertical layout with no margins, and pageOf reads it back
 * from there.
 */
#include "app/TPageTabs.h"

#include "app/TCaptionPanel.h"
#include "platform/LabelNames.h"

#include <QAbstractItemView>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page on a tab sheet; none on an empty tab, or while it is being made.
QWidget* pageOf(QWidget* sheet) {
    // A sheet with no layout, or with an empty layout, yields null instead of dereferencing a
    // missing item.
    QLayoutItem* item = sheet && sheet->layout() ? sheet->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

// A new list page, its labelled controls announced by their labels and its
// grid by the page's own caption ("Timesheets").
QWidget* MakePage(const ListPageFactory& factory, QWidget* sheet, const QString& caption) {
    QWidget* page = factory(sheet);
    // A factory that returns null leaves the sheet empty, and no naming is done.
    if (!page)
        return page;
    NameControlsByLabels(page);
    for (QAbstractItemView* grid : page->findChildren<QAbstractItemView*>()) {
        // Only grids without a name of their own take the caption, so a name the page set for
        // itself is kept.
        if (grid->accessibleName().isEmpty())
            grid->setAccessibleName(caption);
    }
    return page;
}

} // namespace

TPageTabs::TPageTabs(QTabWidget* tabs, TCaptionPanel* panel)
    : QObject(tabs), m_tabs(tabs), m_fixed(tabs->widget(0)), m_panel(panel) {
    connect(m_tabs, &QTabWidget::currentChanged, this, &TPageTabs::UserChange);
    connect(m_panel, &TCaptionPanel::CloseClicked, this, &TPageTabs::CloseActivePage);
}

QString TPageTabs::FixedCaption() const {
    return m_tabs->tabText(m_tabs->indexOf(m_fixed));
}

QWidget* TPageTabs::OpenListPage(const QString& caption, const ListPageFactory& factory,
                                 bool first) {
    // The caption is the key: a second call with the same caption activates the existing tab, and
    // the factory is not called.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabText(i) == caption) {
            Activate(i);
            return pageOf(m_tabs->widget(i));
        }
    }
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    {
        // While the tab is added, currentChanged cannot reach UserChange, so PageChange runs once,
        // after the tab exists, and leftCaption is left as it was.
        const QScopedValueRollback guard(m_programChange, true);
        m_tabs->setCurrentIndex(first ? m_tabs->insertTab(0, sheet, caption)
                                      : m_tabs->addTab(sheet, caption));
    }
    PageChange();
    if (factory) {
        try {
            layout->addWidget(MakePage(factory, sheet, caption));
        } catch (...) {
            // A page that could not be made leaves no tab behind.
            CloseActivePage();
            throw;
        }
    }
    return pageOf(sheet);
}

void TPageTabs::Activate(int index) {
    {
        const QScopedValueRollback guard(m_programChange, true);
        m_tabs->setCurrentIndex(index);
    }
    PageChange();
}

void TPageTabs::CloseActivePage() {
    const int index = m_tabs->currentIndex();
    QWidget* sheet = m_tabs->widget(index);
    // With no tabs the index is -1 and nothing happens; the fixed tab can never be closed.
    if (index < 0 || sheet == m_fixed)
        return;
    {
        const QScopedValueRollback guard(m_programChange, true);
        m_tabs->removeTab(index);
    }
    // removeTab leaves the widget alive, so the sheet and its page are deleted here.
    delete sheet;
    PageChange();
}

void TPageTabs::RenewListPages(
    const std::function<ListPageFactory(const QString& caption)>& factoryFor) {
    for (int i = 0; i < m_tabs->count(); ++i) {
        QWidget* sheet = m_tabs->widget(i);
        const ListPageFactory factory = factoryFor(m_tabs->tabText(i));
        if (sheet == m_fixed || !factory)
            continue;
        // The old page goes first, so the new one becomes the layout's first item, where pageOf
        // looks.
        delete pageOf(sheet);
        sheet->layout()->addWidget(MakePage(factory, sheet, m_tabs->tabText(i)));
    }
}

void TPageTabs::UserChange() {
    if (m_programChange)
        return;
    // The caption stored by the last PageChange is that of the tab the user just left.
    m_leftCaption = m_activeCaption;
    PageChange();
}

void TPageTabs::PageChange() {
    const int index = m_tabs->currentIndex();
    m_activeCaption = m_tabs->tabText(index);
    m_panel->SetCloseButtonVisible(index >= 0 && m_tabs->widget(index) != m_fixed);
    m_panel->SetCaption(m_activeCaption);
    // With no tabs left, the index is -1, the caption is empty and the page is null.
    emit PageChanged(pageOf(m_tabs->widget(index)), m_activeCaption, m_leftCaption);
}
