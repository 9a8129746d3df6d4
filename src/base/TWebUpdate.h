#pragma once

#include "base/TWebFetch.h"

#include <QString>
#include <QUrl>

class TWebUpdateHandlers;
struct TUpdateInfo;

// Checks the maker's update page for a newer version and downloads it,
// answered by its window through TWebUpdateHandlers. A downloaded file is
// never run.
class TWebUpdate {
public:
    TWebUpdate();

    // The maker's update page; the environment variable QUORVANE_UPDATE_URL
    // replaces it (tests point it at a server of their own).
    QUrl InfoPage;
    QString SiteName;
    QString CurrentVersion = QStringLiteral("7.0.2.208");
    QString ProductTag = QStringLiteral("mxProduct");
    QString VersionTag = QStringLiteral("mxVersion");
    QString AuthorTag = QStringLiteral("mxAuthor");
    QString EmailTag = QStringLiteral("mxEmail");
    QString DownloadTag = QStringLiteral("mxDownload");
    QString ClientSideNameTag = QStringLiteral("mxClientSideName");
    QString RedirectionTag = QStringLiteral("mxRedirection");

    TWebFetch& Web() { return m_web; }

    // Runs one check from reading the page to the end of the download.
    void Check(TWebUpdateHandlers& handlers);
    void Cancel() { m_web.Cancel(); }
    bool IsBusy() const { return m_web.IsBusy(); }

private:
    void Run(TWebUpdateHandlers& handlers);
    TUpdateInfo GetInfo();
    QString ClientFileName(const TUpdateInfo& info) const;
    void DownloadFile(const TUpdateInfo& info, const QString& path, TWebUpdateHandlers& handlers);

    TWebFetch m_web;
};
