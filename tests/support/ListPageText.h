#pragma once

#include <QStringList>
#include <QTableView>
#include <QWidget>

// The texts of one column of a list page's grid, top to bottom, as shown.
inline QStringList ListColumnTexts(QWidget& page, int column) {
    const QAbstractItemModel* model =
        page.findChild<QTableView*>(QStringLiteral("DBAdvStringGrid1"))->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}
