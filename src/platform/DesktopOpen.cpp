#include "platform/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {

DesktopOpener& desktopOpener() {
    static DesktopOpener opener = [](const QString& fileName) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    };
    return opener;
}

} // namespace

bool OpenWithDesktop(const QString& fileName) {
    return desktopOpener()(fileName);
}

DesktopOpener SetDesktopOpener(DesktopOpener opener) {
    return std::exchange(desktopOpener(), std::move(opener));
}
