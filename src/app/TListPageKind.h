#pragma once

#include "app/TIcons.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Makes a list page on the tab sheet given as its parent.
using ListPageFactory = std::function<QWidget*(QWidget* parent)>;

// A list page as the navigation bar offers it. A list plugs in by giving its
// entry in ListPageKinds() a factory (and, for a list that timed work changes,
// the reload to run when the user comes to it from the task timer's tab).
// Until then its navigation button is disabled.
struct TListPageKind {
    QString caption;
    TIcon icon;
    ListPageFactory create;
    std::function<void(QWidget* page)> enteredFromTimer;
};

QString DashboardCaption();

// In the order of the navigation bar's buttons.
QList<TListPageKind> ListPageKinds();
