#pragma once

#include <QString>

#include <functional>

class QWidget;

// The manual: HTML pages in the program folder's manual/ folder, one for each
// window, opened in the desktop's browser. Each window names its page; F1 in a
// dialog opens the dialog's page (the main window's Help command opens the page
// of the tab in front).

// Names the page of a window, or of a page inside one (a list page on its tab).
// A dialog gets its F1 key as well, unless it has a Help command of its own.
void SetHelpPage(QWidget* widget, const QString& page, bool withKey = true);

// The page the widget names, else the first page a widget inside it names;
// empty when none does.
QString HelpPageOf(const QWidget* widget);

// manual/<page>.html in the program folder.
QString HelpPageFile(const QString& page);

// Shows a page of the manual through the viewer (tests put their own in place).
void ShowHelpPage(const QString& page, QWidget* parent = nullptr);

// The program's viewer: opens the page's file with the desktop's browser, or in
// the program's own window (HelpBrowser) when the desktop cannot. A page that is
// missing is told in words. True when opened.
bool OpenHelpPageFile(const QString& page, QWidget* parent);

using HelpViewer = std::function<void(const QString& page, QWidget* parent)>;
HelpViewer SetHelpViewer(HelpViewer viewer);

// Pages more than one window opens.
namespace HelpPage {
inline const QString Contents = QStringLiteral("index");
inline const QString GettingStarted = QStringLiteral("getting-started");
inline const QString Keyboard = QStringLiteral("keyboard");
inline const QString MainWindow = QStringLiteral("main-window");
} // namespace HelpPage
