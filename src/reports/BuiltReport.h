#pragma once

#include "reports/PageItem.h"
#include "reports/PageSetup.h"

#include <QList>

struct BuiltPage {
    QList<PageItem> items;
};

// The pages of a report as built from its layout and data: what is printed,
// previewed, exported and saved.
struct BuiltReport {
    PageSetup page;
    QList<BuiltPage> pages;
};
