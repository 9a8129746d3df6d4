#pragma once

#include "lists/TBaseListFrame.h"

#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <memory>

// A list page made as the main window makes it, owned by the test.
template <class Page> std::unique_ptr<Page> OpenListPage() {
    return std::unique_ptr<Page>(TBaseListFrame::Create<Page>(nullptr));
}

// The texts of one column of a list page's grid, top to bottom, as shown.
inline QStringList ListColumnTexts(QWidget& page, int column) {
    const QAbstractItemModel* model =
        page.findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"))->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}
