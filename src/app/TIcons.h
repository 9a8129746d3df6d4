#pragma once

#include <QIcon>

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
};

class TIcons {
public:
    static QIcon Get(TIcon icon);

    // One of the tray's four animation pictures: a stopwatch whose hand moves
    // a quarter turn from one picture to the next.
    static constexpr int TrayPictureCount = 4;
    static QIcon TrayPicture(int index);
};
