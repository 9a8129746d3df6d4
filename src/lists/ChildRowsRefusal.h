#pragma once

#include <QString>

// A project or client that other records still refer to is not deleted: says
// what refers to it, and tells whether anything did. what: "This project".
bool RefusedForChildRows(const QString& childRows, const QString& what);
