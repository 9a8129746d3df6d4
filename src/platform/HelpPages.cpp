#include "platform/HelpPages.h"

#include "platform/DesktopOpen.h"
#include "platform/HelpBrowser.h"
#include "platform/MessageBox.h"
#include "platform/RunFolders.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

const char* const PageProperty = "quorvaneHelpPage";

HelpViewer& viewer() {
    static HelpViewer current = [](const QString& page, QWidget* parent) {
        OpenHelpPageFile(page, parent);
    };
    return current;
}

} // namespace

void SetHelpPage(QWidget* widget, const QString& page, bool withKey) {
    const bool named = widget->property(PageProperty).isValid();
    widget->setProperty(PageProperty, page);
    // The main window's F1 is its Help command; a dialog has a key of its own.
    if (named || !withKey || !qobject_cast<QDialog*>(widget))
        return;
    auto* key = new QShortcut(QKeySequence::HelpContents, widget);
    key->setObjectName(QStringLiteral("HelpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, widget,
                     [widget] { ShowHelpPage(HelpPageOf(widget), widget); });
}

QString HelpPageOf(const QWidget* widget) {
    if (!widget)
        return QString();
    if (const QVariant page = widget->property(PageProperty); page.isValid())
        return page.toString();
    for (const QWidget* inside : widget->findChildren<QWidget*>()) {
        if (const QVariant page = inside->property(PageProperty); page.isValid())
            return page.toString();
    }
    return QString();
}

QString HelpPageFile(const QString& page) {
    return SharedFolder() + QStringLiteral("manual/") + page + QStringLiteral(".html");
}

void ShowHelpPage(const QString& page, QWidget* parent) {
    viewer()(page.isEmpty() ? HelpPage::Contents : page, parent);
}

bool OpenHelpPageFile(const QString& page, QWidget* parent) {
    Q_UNUSED(parent);
    const QString file = HelpPageFile(page);
    const auto tell = [](const QString& text) {
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning), text,
                    OkButton);
    };
    if (!QFileInfo(file).isFile()) {
        tell(QStringLiteral("The manual has no page \"%1\": the file %2 is missing.\r\n\r\nThe "
                            "manual's pages belong in the folder %3 beside the program; "
                            "installing Quorvane again puts them back.")
                 .arg(page, QDir::toNativeSeparators(file),
                      QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
        return false;
    }
    // With no browser on the desktop the program shows the page itself.
    if (!OpenWithDesktop(file))
        HelpBrowser::Show(file);
    return true;
}

HelpViewer SetHelpViewer(HelpViewer replacement) {
    return std::exchange(viewer(), std::move(replacement));
}
