#include "platform/LayoutNotSaved.h"

#include "platform/MessageBox.h"

#include <QDir>
#include <QSet>

void TellLayoutNotSaved(const QString& fileName, const QString& reason) {
    static QSet<QString> told;
    if (told.contains(fileName))
        return;
    told.insert(fileName);
    ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                QStringLiteral("The places of the windows and the layouts of the lists could not "
                               "be saved in %1:\r\n%2\r\n\r\nUntil they can, changes to them are "
                               "lost when Quorvane ends; the next start shows them as they were "
                               "last saved.")
                    .arg(QDir::toNativeSeparators(fileName), reason),
                OkButton);
}
