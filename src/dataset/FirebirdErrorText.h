#pragma once

#include <QString>

#include <ibase.h>

// The client library's own words for a failed call, one message a line.
QString FirebirdErrorText(const ISC_STATUS* status);
