#pragma once

#include "base/TWebUpdate.h"
#include "base/TWebUpdateHandlers.h"

#include <QDialog>

#include <memory>

class QLabel;
class TWebUpdateMessageForm;
struct TWebUpdateView;

// The window that checks the maker's page for a newer version and downloads it
// into the download folder. Nothing happens on the network until "Update" is
// pressed; a downloaded file is never run.
class TWebUpdateForm : public QDialog, private TWebUpdateHandlers {
    Q_OBJECT

public:
    // Makes the download folder, webupdate/ in the program folder, when it is
    // missing; when that fails the program folder takes its place.
    explicit TWebUpdateForm(QWidget* parent = nullptr);
    ~TWebUpdateForm() override;

    TWebUpdate& mxWebUpdate() { return m_update; }
    // Ends with "/".
    const QString& DownloadFolder() const { return m_downloadFolder; }

    // While a check runs, Escape cancels its transfer instead of closing.
    void reject() override;

private:
    void btn_UpdateClick();
    void ShowValue(QLabel* label, const QString& text);

    void BeforeGetInfo() override;
    void AfterGetInfo(const TUpdateInfo& info) override;
    void NoUpdateFound() override;
    bool UpdateAvailable(const QString& current, const QString& available) override;
    bool BeforeShowInfo() override;
    bool ShowInfo(const TUpdateInfo& info) override;
    QString GetClientFileName(const QString& name) override;
    bool ClientFileExists(const QString& path) override;
    void BeforeDownload(const QString& name) override;
    void Download(qint64 total, qint64 done) override;
    void AfterDownload() override;
    void DownloadError(const QString& reason) override;
    void Cancelled() override;

    std::unique_ptr<TWebUpdateView> m_view;
    std::unique_ptr<TWebUpdateMessageForm> m_message;
    TWebUpdate m_update;
    QString m_downloadFolder;
    bool m_checking = false;
};
