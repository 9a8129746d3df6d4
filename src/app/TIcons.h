#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so they stay sharp at every size.
enum class TIcon {
    Application,
    Client,
    Clients,
    Project,
    Timesheet,
    Expenses,
    Todo,
    Categories,
    StoredFiles,
    Options,
    Exit,
    Backup,
    Restore,
    Report,
    ManageLists,
    Help,
    Tips,
    About,
    ClosePage,
    TrayPaused,
    Interrupt,
    Week,
    Dashboard,
};

class TIcons {
public:
    static QIcon Get(TIcon icon);
    // The picture drawn afresh at any size, for sizes the icons do not hold
    // (the desktop's 128 and 256 pixel application icons).
    static QPixmap Picture(TIcon icon, int size);

    // One of the tray's four animation pictures: a stopwatch whose hand moves
    // a quarter turn from one picture to the next.
    static constexpr int TrayPictureCount = 4;
    static QIcon TrayPicture(int index);
};
