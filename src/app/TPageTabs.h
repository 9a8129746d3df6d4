#pragma once

#include "app/TListPageKind.h"

#include <QObject>

class QTabWidget;
class TCaptionPanel;

// The main window's tabs inside the caption panel. The tab there is at the
// start (the task timer) is fixed; the others each hold one list page, opened once and then only
// activated, and closed through the caption bar. The caption bar names the active tab and offers
// its close button on every tab but the fixed one.
class TPageTabs : public QObject {
    Q_OBJECT

public:
    TPageTabs(QTabWidget* tabs, TCaptionPanel* panel);

    // Activates the tab of that caption, or makes it with a page from the
    // factory (an empty tab without one), after the others or, made `first`,
    // before them all. Returns the tab's page, if it has one.
    QWidget* OpenListPage(const QString& caption, const ListPageFactory& factory,
                          bool first = false);
    // The fixed tab's caption.
    QString FixedCaption() const;
    void Activate(int index);
    void CloseActivePage();
    // Puts a fresh page, made by the factory given for its caption, on every
    // list tab, in place of the one it holds.
    void RenewListPages(const std::function<ListPageFactory(const QString& caption)>& factoryFor);

signals:
    // After every change of the active tab. leftCaption is the caption of the
    // tab the user last left by choosing another tab; changes the program makes
    // itself leave it as it was.
    void PageChanged(QWidget* page, const QString& caption, const QString& leftCaption);

private:
    void PageChange();
    void UserChange();

    QTabWidget* m_tabs;
    QWidget* m_fixed;
    TCaptionPanel* m_panel;
    QString m_activeCaption;
    QString m_leftCaption;
    bool m_programChange = false;
};
