#include "edit/ClientNameCompleter.h"

#include "dataset/TClientDataset.h"

#include <QCompleter>
#include <QLineEdit>

void CompleteClientNames(QLineEdit* box) {
    TClientDataset clients;
    clients.setCommandText(QStringLiteral("SELECT CL_NAME FROM CLIENT ORDER BY CL_NAME"));
    clients.open();
    QStringList names;
    for (int row = 0; row < clients.recordCount(); ++row)
        names << clients.valueAt(row, 0).toString();
    auto* completer = new QCompleter(names, box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    box->setCompleter(completer);
}
