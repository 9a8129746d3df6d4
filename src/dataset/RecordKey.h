#pragma once

#include <QString>

// A new record key: a GUID in its 38-character registry form, upper-case, with braces.
QString NewRecordKey();
