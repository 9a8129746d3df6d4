/*
 * Drives an update check through a TWebUpdate, which is given this form as its handlers and calls
 * them as the check goes on: reading the page, asking whether to go on, choosing the file,
 * reporting progress, and ending in success, error or cancellation. Each handler updates the
 * view's labels, buttons and progress bar, or asks the user in a message box. m_checking is true
 * only around the Check call, and reject reads it so that Escape cancels the running check instead
 * of closing.
 */
#include "app/TWebUpdateForm.h"

#include "app/ErrorBox.h"
#include "app/TWebUpdateInfoForm.h"
#include "app/TWebUpdateMessageForm.h"
#include "app/TWebUpdateView.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "base/TUpdateInfo.h"
#include "platform/HelpPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "platform/RunFolders.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <limits>

namespace {

const QString downloadFailed = QStringLiteral("Cannot download update file from the web!");

void inform(const QString& text) {
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information), text,
                OkButton);
}

// True only for Yes; No, or closing the box, counts as no.
bool ask(MessageKind kind, const QString& text) {
    return ShowMessage(kind, DefaultMessageCaption(kind), text, YesButton | NoAnswerButton) ==
           YesButton;
}

} // namespace

TWebUpdateForm::TWebUpdateForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_view(std::make_unique<TWebUpdateView>(this)) {
    setObjectName(QStringLiteral("WebUpdateForm"));
    SetHelpPage(this, QStringLiteral("updates"));
    setWindowTitle(QStringLiteral("Quorvane Time Tracker Web Updater"));
    connect(m_view->btnUpdate, &QPushButton::clicked, this, &TWebUpdateForm::btn_UpdateClick);
    connect(m_view->btnCancel, &QPushButton::clicked, this, [this] { m_update.Cancel(); });
    connect(m_view->btnExit, &QPushButton::clicked, this, &QDialog::reject);

    // What is installed is known before any check.
    ShowValue(m_view->lbl_YourVersion, m_update.CurrentVersion);

    m_downloadFolder = DataFolder() + QStringLiteral("webupdate/");
    // QDir::mkdir makes only the last folder; an existing folder is kept, and a failed make falls
    // back to the data folder itself.
    if (!QFileInfo(m_downloadFolder).isDir() && !QDir().mkdir(m_downloadFolder))
        m_downloadFolder = DataFolder();
}

TWebUpdateForm::~TWebUpdateForm() = default;

void TWebUpdateForm::reject() {
    if (m_checking)
        m_update.Cancel();
    else
        QDialog::reject();
}

void TWebUpdateForm::btn_UpdateClick() {
    if (m_checking)
        return;
    // Cleared so that no value of an earlier check is left; the version labels come back in
    // AfterGetInfo only when the page gave something.
    for (QLabel* label : {m_view->lbl_ProductName, m_view->lbl_YourVersion, m_view->lbl_WebVersion,
                          m_view->lbl_Author, m_view->lbl_Email, m_view->lbl_File})
        label->clear();
    m_view->ProgressBar->setRange(0, 100);
    m_view->ProgressBar->setValue(0);
    // Both buttons stay disabled for the whole Check call, so a second click cannot start a nested
    // check and Close cannot end the window mid-check.
    m_checking = true;
    m_view->btnUpdate->setEnabled(false);
    m_view->btnExit->setEnabled(false);
    m_update.Check(*this);
    m_checking = false;
    m_view->btnExit->setEnabled(true);
    m_view->btnUpdate->setEnabled(true);
}

// A long text from the page is cut to the label, so it cannot stretch the window.
void TWebUpdateForm::ShowValue(QLabel* label, const QString& text) {
    // Elided at the label's maximum width, with an ellipsis at the end; the tooltip keeps up to
    // 300 characters, so a 500-character text shows its first 300 and "...".
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->maximumWidth()));
    label->setToolTip(text.size() > 300 ? text.left(300) + QStringLiteral("...") : text);
}

void TWebUpdateForm::BeforeGetInfo() {
    // A new message window replaces any earlier one; AfterGetInfo, DownloadError and Cancelled
    // destroy it.
    m_message = std::make_unique<TWebUpdateMessageForm>(this);
    m_message->ShowMessage(QStringLiteral("Checking for an update...please wait..."));
    m_view->btnCancel->setEnabled(true);
}

void TWebUpdateForm::AfterGetInfo(const TUpdateInfo& info) {
    ShowValue(m_view->lbl_ProductName, info.ProductName);
    ShowValue(m_view->lbl_Author, info.Author);
    ShowValue(m_view->lbl_Email, info.Email);
    // An answer with neither version nor product name leaves both version labels cleared.
    if (!info.Version.isEmpty() || !info.ProductName.isEmpty()) {
        ShowValue(m_view->lbl_YourVersion, m_update.CurrentVersion);
        ShowValue(m_view->lbl_WebVersion, info.Version);
    }
    m_message.reset();
    m_view->btnCancel->setEnabled(false);
}

void TWebUpdateForm::NoUpdateFound() {
    inform(QStringLiteral("There is no update available!"));
}

bool TWebUpdateForm::UpdateAvailable(const QString& current, const QString& available) {
    // The two %s places take current and available in that order, then the site name follows; the
    // answer is true only on Yes.
    return ask(MessageKind::Warning,
               FormatText(QStringLiteral("You are using version %s, but version %s is available "
                                         "to \r\ndownload at "),
                          {current, available}) +
                   m_update.SiteName + QStringLiteral(".\r\nDo you want to update Quorvane now?"));
}

bool TWebUpdateForm::BeforeShowInfo() {
    return ask(MessageKind::Confirmation,
               QStringLiteral("Would you like to read the information file?"));
}

// Its check box is the option that shows this window at start-up.
bool TWebUpdateForm::ShowInfo(const TUpdateInfo& info) {
    // With no options loaded the box starts checked.
    TWebUpdateInfoForm form(info.Page, !options || options->CheckUpdates, this);
    const bool goOn = ExecModal(form) == QDialog::Accepted;
    // Saved only on a change; a failed save is reported, but the update still goes on as the user
    // chose.
    if (options && options->CheckUpdates != form.CheckInFuture()) {
        options->CheckUpdates = form.CheckInFuture();
        try {
            options->Save();
        } catch (const std::exception& error) {
            ShowErrorBox(error);
        }
    }
    return goOn;
}

QString TWebUpdateForm::GetClientFileName(const QString& name) {
    const QString path = m_downloadFolder + name;
    inform(FormatText(QStringLiteral("Update will be downloaded to %s"), {path}));
    return path;
}

bool TWebUpdateForm::ClientFileExists(const QString& path) {
    return ask(
        MessageKind::Confirmation,
        FormatText(QStringLiteral("File %s already exists. Do you want to overwrite it?"), {path}));
}

void TWebUpdateForm::BeforeDownload(const QString& name) {
    ShowValue(m_view->lbl_File, FormatText(QStringLiteral("Downloading file %s"), {name}));
    m_view->btnCancel->setEnabled(true);
}

// A bar counts in ints: a file past 2 GiB counts in KiB.
void TWebUpdateForm::Download(qint64 total, qint64 done) {
    QProgressBar* bar = m_view->ProgressBar;
    if (total < 0) {
        bar->setRange(0, 0); // size unknown: the bar shows activity
        return;
    }
    // Example: a total of 3 GiB (3,221,225,472 bytes) is past the int maximum, so range and value
    // shift by 10 and the bar runs from 0 to 3,145,728.
    const int shift = total > std::numeric_limits<int>::max() ? 10 : 0;
    bar->setRange(0, int(total >> shift));
    // qMin keeps a done count that overshoots the total from pushing the value past the range.
    bar->setValue(int(qMin(done, total) >> shift));
}

void TWebUpdateForm::AfterDownload() {
    m_view->btnCancel->setEnabled(false);
    // Filled to the end, whatever the last report said, before the box; accept then closes the
    // window as accepted.
    m_view->ProgressBar->setValue(m_view->ProgressBar->maximum());
    inform(QStringLiteral("Update file has been downloaded."));
    accept();
}

void TWebUpdateForm::DownloadError(const QString& reason) {
    m_message.reset();
    m_view->btnCancel->setEnabled(false);
    m_view->lbl_File->clear();
    // Back to a fixed range, so the bar leaves the busy display set for an unknown size.
    m_view->ProgressBar->setRange(0, 100);
    m_view->ProgressBar->setValue(0);
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                downloadFailed + QStringLiteral("\r\n\r\n") + reason, OkButton);
}

void TWebUpdateForm::Cancelled() {
    m_message.reset();
    m_view->btnCancel->setEnabled(false);
    m_view->ProgressBar->setRange(0, 100);
    m_view->ProgressBar->setValue(0);
    m_view->lbl_File->setText(QStringLiteral("The update was cancelled."));
}
