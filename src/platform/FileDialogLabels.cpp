#include "platform/FileDialogLabels.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>

namespace {

struct LabelledBox {
    const char* label;
    const char* box;
    const char* text;
};

// The object names of Qt's file dialog form.
const LabelledBox Boxes[] = {
    {"lookInLabel", "lookInCombo", QT_TRANSLATE_NOOP("FileDialog", "Look &in:")},
    {"fileNameLabel", "fileNameEdit", QT_TRANSLATE_NOOP("FileDialog", "File &name:")},
    {"fileTypeLabel", "fileTypeCombo", QT_TRANSLATE_NOOP("FileDialog", "Files of &type:")},
};

} // namespace

void LabelFileDialog(QFileDialog& dialog) {
    for (const LabelledBox& pair : Boxes) {
        auto* label = dialog.findChild<QLabel*>(QLatin1String(pair.label));
        auto* box = dialog.findChild<QWidget*>(QLatin1String(pair.box));
        if (!label || !box)
            continue;
        const QString text = QCoreApplication::translate("FileDialog", pair.text);
        label->setText(text);
        label->setBuddy(box);
        box->setAccessibleName(QString(text).remove(QLatin1Char('&')).chopped(1));
    }
}
