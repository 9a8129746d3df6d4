#pragma once

#include <QMetaType>
#include <QString>

// What a node of the client/project tree stands for: a client (key, name, default
// rate) or a project (key, name, rate).
struct TTreeData {
    QString Key;
    QString Name;
    double Rate = 0.0;
};

Q_DECLARE_METATYPE(TTreeData)
