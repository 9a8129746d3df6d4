#pragma once

#include <QString>

struct TUpdateInfo;

// The window's answers to an update check, called in this order; a check ends
// early through NoUpdateFound, DownloadError, Cancelled or a false answer.
class TWebUpdateHandlers {
public:
    virtual ~TWebUpdateHandlers() = default;

    virtual void BeforeGetInfo() = 0;
    // Called whether or not the page could be read; the info is empty when not.
    virtual void AfterGetInfo(const TUpdateInfo& info) = 0;
    virtual void NoUpdateFound() = 0;
    virtual bool UpdateAvailable(const QString& current, const QString& available) = 0;
    virtual bool BeforeShowInfo() = 0;
    // Shows the page; false when the user cancels the update there.
    virtual bool ShowInfo(const TUpdateInfo& info) = 0;
    // The full name to download to, from the safe plain `name`.
    virtual QString GetClientFileName(const QString& name) = 0;
    // Whether the existing file at `path` may be replaced.
    virtual bool ClientFileExists(const QString& path) = 0;
    virtual void BeforeDownload(const QString& name) = 0;
    virtual void Download(qint64 total, qint64 done) = 0;
    virtual void AfterDownload() = 0;
    // The check could not go on; `reason` says why.
    virtual void DownloadError(const QString& reason) = 0;
    // The user stopped a transfer.
    virtual void Cancelled() = 0;
};
