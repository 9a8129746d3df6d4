#include "platform/FileChooser.h"

#include "platform/ModalScope.h"

#include <utility>

namespace {

FileChooser& fileChooser() {
    static FileChooser chooser = [](FileChoice, QWidget*, const QString&, const QString&,
                                    const QString&) { return QString(); };
    return chooser;
}

} // namespace

QString ChooseFile(FileChoice choice, QWidget* parent, const QString& caption, const QString& start,
                   const QString& filter) {
    const ModalScope open;
    return fileChooser()(choice, parent, caption, start, filter);
}

FileChooser SetFileChooser(FileChooser chooser) {
    return std::exchange(fileChooser(), std::move(chooser));
}
