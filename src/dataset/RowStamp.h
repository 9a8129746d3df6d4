#pragma once

#include <QString>

// The columns that tell whether a row changed since it was read: the update
// stamp every save renews, and who saved it last (empty when the table has none).
struct RowStamp {
    QString stampField;
    QString userField{};
};
