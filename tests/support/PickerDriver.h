#pragma once

#include "support/DialogDriver.h"
#include "support/ModalQueue.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// Queues the user's answer to the client/project picker when it opens next:
// the node at "client" or at "client/project" is chosen.
inline void pickNext(ModalQueue& modals, const QString& path) {
    modals.add([path](QDialog& picker) {
        auto* tree = child<QTreeWidget>(picker, "ProjectTree");
        const QStringList parts = path.split(QLatin1Char('/'));
        QTreeWidgetItem* node = tree->findItems(parts[0], Qt::MatchExactly).value(0);
        for (int i = 0; node && parts.size() > 1 && i < node->childCount(); ++i) {
            if (node->child(i)->text(0) == parts[1])
                node = node->child(i);
        }
        QVERIFY(node);
        tree->setCurrentItem(node);
        child<QAction>(picker, "SelectAction")->trigger();
    });
}

// Opens the picker from the dialog's client button and chooses as pickNext does.
inline void pick(QDialog& dialog, ModalQueue& modals, const QString& path) {
    pickNext(modals, path);
    QTest::mouseClick(child<QToolButton>(dialog, "ClientNameButton"), Qt::LeftButton);
}
