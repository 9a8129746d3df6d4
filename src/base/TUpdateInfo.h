#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the maker's update page says about the newest version.
struct TUpdateInfo {
    QString ProductName;
    QString Version;
    QString Author;
    QString Email;
    QUrl Download;          // resolved against the page's address
    QString ClientSideName; // as the page gives it, not yet made safe
    QUrl PageUrl;           // where the page was read, after every redirection
    QByteArray Page;        // the page itself, for the information window
};
