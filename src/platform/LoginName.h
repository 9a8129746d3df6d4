#pragma once

#include <QString>

// The name the desktop's user logged in with.
QString DesktopLoginName();
