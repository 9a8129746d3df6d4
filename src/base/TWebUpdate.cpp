/*
 * Runs one update check: GetInfo reads the update page through TWebFetch and follows its
 * redirection tag, Run compares the version and calls the handlers in turn, and DownloadFile
 * writes the file. ClientFileName checks the download address and name before the user is asked
 * anything. Check turns EUpdateError into DownloadError and EUpdateCancelled into Cancelled. The
 * download is written under a temporary name in the target's folder and renamed into place when
 * complete.
 */
#include "base/TWebUpdate.h"

#include "base/EUpdateError.h"
#include "base/MetaTags.h"
#include "base/SafeFileName.h"
#include "base/StringTable.h"
#include "base/TUpdateInfo.h"
#include "base/TWebUpdateHandlers.h"
#include "base/UpdateVersion.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QUrl updatePage() {
    const QString address = qEnvironmentVariable("QUORVANE_UPDATE_URL");
    return QUrl(address.isEmpty()
                    ? QStringLiteral("https://www.quorvane.com/update/timetracker7.htm")
                    : address);
}

} // namespace

TWebUpdate::TWebUpdate() : InfoPage(updatePage()), SiteName(QStringLiteral("www.quorvane.com")) {}

void TWebUpdate::Check(TWebUpdateHandlers& handlers) {
    // Only EUpdateError and EUpdateCancelled become handler calls; any other exception leaves
    // Check.
    try {
        Run(handlers);
    } catch (const EUpdateError& error) {
        handlers.DownloadError(error.message());
    } catch (const EUpdateCancelled&) {
        handlers.Cancelled();
    }
}

void TWebUpdate::Run(TWebUpdateHandlers& handlers) {
    handlers.BeforeGetInfo();
    TUpdateInfo info;
    try {
        info = GetInfo();
    } catch (...) {
        handlers.AfterGetInfo(TUpdateInfo());
        throw;
    }
    handlers.AfterGetInfo(info);
    if (info.ProductName.isEmpty())
        throw EUpdateError(QStringLiteral("The update page names no product."));
    if (info.Version.isEmpty())
        throw EUpdateError(QStringLiteral("The update page gives no version."));
    // An equal or older version ends with NoUpdateFound; the versions are compared as
    // UpdateVersion parses them, not as text.
    if (!UpdateVersion::Parse(info.Version).IsNewerThan(UpdateVersion::Parse(CurrentVersion)))
        return handlers.NoUpdateFound();
    // Checked before the user is asked, so a page with a bad address or name fails without
    // offering an update.
    const QString name = ClientFileName(info);

    if (!handlers.UpdateAvailable(CurrentVersion, info.Version))
        return;
    // When BeforeShowInfo is false the page is not shown and the check goes on.
    if (handlers.BeforeShowInfo() && !handlers.ShowInfo(info))
        return;
    const QString path = handlers.GetClientFileName(name);
    const QFileInfo existing(path);
    // isSymLink also catches a link whose target is missing, which exists() reports as absent.
    if ((existing.exists() || existing.isSymLink()) && !handlers.ClientFileExists(path))
        throw EUpdateError(QStringLiteral("The file already there was kept."));
    handlers.BeforeDownload(name);
    DownloadFile(info, path, handlers);
    handlers.AfterDownload();
}

TUpdateInfo TWebUpdate::GetInfo() {
    TUpdateInfo info;
    info.PageUrl = InfoPage;
    QHash<QString, QString> tags;
    // With the limit of 3, three redirection tags are followed and a fourth refused; each GetPage
    // may itself follow HTTP redirections and moves PageUrl to the final address.
    for (int hop = 0;; ++hop) {
        info.Page = m_web.GetPage(info.PageUrl);
        tags = ReadMetaTags(info.Page);
        const QString redirection = tags.value(RedirectionTag);
        if (redirection.isEmpty())
            break;
        if (hop >= m_web.Limits().redirections)
            throw EUpdateError(
                QStringLiteral("The update page sent the program on too many times."));
        // Resolved against the current page, so a relative value lands beside it, and checked so
        // no page moves from https to http.
        const QUrl next = info.PageUrl.resolved(QUrl(redirection));
        const QString refusal = TWebFetch::Refusal(next, info.PageUrl);
        if (!refusal.isEmpty())
            throw EUpdateError(refusal);
        info.PageUrl = next;
    }
    info.ProductName = tags.value(ProductTag);
    info.Version = tags.value(VersionTag);
    info.Author = tags.value(AuthorTag);
    info.Email = tags.value(EmailTag);
    info.ClientSideName = tags.value(ClientSideNameTag);
    const QString download = tags.value(DownloadTag);
    if (!download.isEmpty())
        info.Download = info.PageUrl.resolved(QUrl(download));
    return info;
}

QString TWebUpdate::ClientFileName(const TUpdateInfo& info) const {
    if (info.Download.isEmpty())
        throw EUpdateError(QStringLiteral("The update page gives no download address."));
    const QString refusal = TWebFetch::Refusal(info.Download, info.PageUrl);
    if (!refusal.isEmpty())
        throw EUpdateError(refusal);
    // The client-side name wins; without one the last part of the download address is used, and
    // either goes through SafeFileName.
    const QString name = SafeFileName(info.ClientSideName.isEmpty() ? info.Download.fileName()
                                                                    : info.ClientSideName);
    if (name.isEmpty())
        throw EUpdateError(QStringLiteral("The update page gives no usable file name."));
    return name;
}

// The file arrives under a temporary name beside its place and takes its name
// only when it is complete, so a broken download never passes for an update
// and a file it replaces stays whole until then. Renaming replaces a link
// rather than writing through it.
void TWebUpdate::DownloadFile(const TUpdateInfo& info, const QString& path,
                              TWebUpdateHandlers& handlers) {
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile())) {
        throw EUpdateError(
            FormatText(QStringLiteral("%s is not a plain file, so it was left as it is."), {path}));
    }
    // Created in the target's folder, so the rename below stays within one file system, where
    // std::rename can replace the target.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.download-XXXXXX"));
    if (!part.open()) {
        throw EUpdateError(FormatText(QStringLiteral("The folder %s cannot be written: %s"),
                                      {target.absolutePath(), part.errorString()}));
    }
    m_web.Download(info.Download, info.PageUrl, part,
                   [&](qint64 done, qint64 total) { handlers.Download(total, done); });
    if (!part.flush()) {
        throw EUpdateError(QStringLiteral("The file could not be written: ") + part.errorString());
    }
    part.close();
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        throw EUpdateError(FormatText(QStringLiteral("The file %s could not be put in place: %s"),
                                      {path, QString::fromLocal8Bit(std::strerror(errno))}));
    }
    // Only after a successful rename; until then any throw lets the temporary file remove the
    // partial download.
    part.setAutoRemove(false);
}
