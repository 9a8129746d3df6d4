/*
 * Drives the web update window against a local UpdateServer whose address is set in
 * QUORVANE_UPDATE_URL. The update page carries META tags naming product, version and download
 * address, and the download address redirects to the file. makeForm builds each window with short
 * time and size limits, then the test presses Update. MessageQueue and ModalQueue answer the boxes
 * and the information window in the order the update shows them. Results are checked through box
 * texts and kinds, label texts, server hit counts and a listing of the program folder. A failed
 * update must leave that folder unchanged and the window ready for another try.
 */
#include "support/ModalQueue.h"
#include "support/UpdateServer.h"

#include "app/TWebUpdateForm.h"
#include "app/TWebUpdateMessageForm.h"
#include "base/TProgramOptions.h"
#include "support/MessageQueue.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSslSocket>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

// Registers Route with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(UpdateServer::Route)

using Route = UpdateServer::Route;
using Tags = QList<std::pair<QByteArray, QByteArray>>;

namespace {

// Every download error box starts with this text, followed by the reason.
const QString failed = QStringLiteral("Cannot download update file from the web!\r\n\r\n");

// The order matters: rows replace tags[1] (mxVersion), tags[4] (mxDownload) and tags[5]
// (mxClientSideName) by index. Only the last part of the client-side name is used, so the file
// lands directly in the download folder.
Tags newerPage() {
    return {{"mxProduct", "Quorvane Time Tracker Pro"},
            {"mxVersion", "7.0.10.1"},
            {"mxAuthor", "Quorvane Software"},
            {"mxEmail", "support@quorvane.com"},
            {"mxDownload", "/files/latest"}, // redirected to /files/setup.bin
            {"mxClientSideName", "../../quorvane-setup.bin"}};
}

// About 300 KiB of distinct numbers: large enough for progress to move several times, and under
// the 1 MiB fileBytes limit set in makeForm.
QByteArray fileBody() {
    QByteArray body;
    for (int i = 0; body.size() < 300 * 1024; ++i)
        body += QByteArray::number(i) + ' ';
    return body;
}

// Every file and folder under `folder`, hidden ones too, with their sizes.
QStringList contents(const QString& folder) {
    // Files are listed as "name:size" and folders as "name/", followed by their contents with the
    // folder prefix. A symbolic link is listed as a file and not followed.
    QStringList list;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!entry.isDir() || entry.isSymLink()) {
            list << entry.fileName() + QLatin1Char(':') + QString::number(entry.size());
        } else {
            list << entry.fileName() + QLatin1Char('/');
            for (const QString& inner : contents(entry.filePath()))
                list << entry.fileName() + QLatin1Char('/') + inner;
        }
    }
    return list;
}

} // namespace

// Each slot gets a new folder and a server that answers the update page, the redirecting download
// address and the file.
class TestWebUpdateForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<UpdateServer> m_server;

    // The limits are set before the window is shown and any request is made. With fileBytes at 1
    // MiB, the 2 MiB download row goes over it.
    std::unique_ptr<TWebUpdateForm> makeForm() {
        auto form = std::make_unique<TWebUpdateForm>();
        TWebLimits& limits = form->mxWebUpdate().Web().Limits();
        limits.answerMs = 1500; // short, with room for a busy machine
        limits.readMs = 1500;
        limits.pageMs = 3000;
        limits.fileBytes = 1024 * 1024;
        form->show();
        // QVERIFY returns from a void function, so it runs in a lambda inside this function that
        // returns a value.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(form.get())); }();
        return form;
    }
    template <class T> static T* child(const QWidget& form, const char* name) {
        return form.findChild<T*>(QLatin1String(name));
    }
    static QString text(const QWidget& form, const char* label) {
        return child<QLabel>(form, label)->text();
    }
    static void update(const QWidget& form) {
        QTest::mouseClick(child<QPushButton>(form, "btnUpdate"), Qt::LeftButton);
    }
    // The window is ready for another try, with no transfer and no wait window left.
    static void verifyUsable(const QWidget& form) {
        QVERIFY(form.isVisible());
        QVERIFY(child<QPushButton>(form, "btnUpdate")->isEnabled());
        QVERIFY(child<QPushButton>(form, "btnExit")->isEnabled());
        QVERIFY(!child<QPushButton>(form, "btnCancel")->isEnabled());
        QVERIFY(!form.findChild<TWebUpdateMessageForm*>());
    }
    // The download folder the form is expected to use, with its trailing slash.
    QString webupdate() const { return m_folder->path() + QStringLiteral("webupdate/"); }

private slots:
    void init() {
        m_folder = std::make_unique<TestProgramFolder>(false);
        m_server = std::make_unique<UpdateServer>();
        // Points the form at the local server before any form is made.
        qputenv("QUORVANE_UPDATE_URL", m_server->url(QStringLiteral("/update.htm")).toEncoded());
        m_server->page("/update.htm", newerPage());
        m_server->route("/files/setup.bin", {UpdateServer::Reply, fileBody()});
        // The relative Location "setup.bin" resolves against /files/ to /files/setup.bin.
        m_server->route("/files/latest",
                        {UpdateServer::Reply, {}, "302 Found", "Location: setup.bin\r\n"});
    }

    void cleanup() {
        m_server.reset();
        m_folder.reset();
    }

    void windowBeforeAnyCheck() {
        const auto form = makeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Quorvane Time Tracker Web Updater"));
        // The window has no close button.
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        for (const char* label :
             {"lbl_ProductName", "lbl_WebVersion", "lbl_Author", "lbl_Email", "lbl_File"})
            QVERIFY(text(*form, label).isEmpty());
        QCOMPARE(text(*form, "lbl_YourVersion"), QStringLiteral("7.0.2.208"));
        QCOMPARE(form->DownloadFolder(), webupdate());
        QVERIFY(QFileInfo(webupdate()).isDir());
        // After a short wait the server has still had no request.
        QTest::qWait(200);
        QCOMPARE(m_server->allHits(), 0); // nothing is fetched until Update is pressed
    }

    void downloadsNewerVersion_data() {
        QTest::addColumn<bool>("folderBlocked");
        QTest::newRow("into webupdate/") << false;
        QTest::newRow("into the program folder when webupdate/ cannot be made") << true;
    }

    void downloadsNewerVersion() {
        QFETCH(bool, folderBlocked);
        if (folderBlocked) {
            // A plain file named webupdate blocks making the folder, so the form falls back to the
            // program folder. The listing then also shows that folder's database/ and the empty
            // blocker.
            QFile blocker(webupdate().chopped(1));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QString folder = folderBlocked ? m_folder->path() : webupdate();
        const QString target = folder + QStringLiteral("quorvane-setup.bin");
        const auto form = makeForm();
        QCOMPARE(form->DownloadFolder(), folder);
        QList<int> progress;
        bool cancelLive = true; // Cancel works while the file comes in
        // Each progress step records its value and whether Cancel was enabled at that moment.
        connect(child<QProgressBar>(*form, "ProgressBar"), &QProgressBar::valueChanged, this,
                [&](int value) {
                    progress << value;
                    cancelLive = cancelLive && child<QPushButton>(*form, "btnCancel")->isEnabled();
                });

        MessageQueue boxes;
        ModalQueue dialogs;
        // Answers in the order shown: update now, read the information, the information window's
        // OK with its box checked, where the file goes, and done.
        boxes.answer(YesButton);
        boxes.answer(YesButton);
        dialogs.add([](QDialog& info) {
            QVERIFY(info.findChild<QTextBrowser*>()->toPlainText().contains("What is new."));
            QVERIFY(info.findChild<QCheckBox*>()->isChecked());
            QTest::mouseClick(info.findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        });
        boxes.answer(OkButton);
        boxes.answer(OkButton);
        update(*form);

        QCOMPARE(boxes.texts(),
                 (QStringList{"You are using version 7.0.2.208, but version 7.0.10.1 is "
                              "available to \r\ndownload at www.quorvane.com.\r\nDo you want "
                              "to update Quorvane now?",
                              "Would you like to read the information file?",
                              "Update will be downloaded to " + target,
                              "Update file has been downloaded."}));
        QCOMPARE(boxes.shown().at(0).kind, MessageKind::Warning);
        QCOMPARE(text(*form, "lbl_ProductName"), QStringLiteral("Quorvane Time Tracker Pro"));
        QCOMPARE(text(*form, "lbl_YourVersion"), QStringLiteral("7.0.2.208"));
        QCOMPARE(text(*form, "lbl_WebVersion"), QStringLiteral("7.0.10.1"));
        QCOMPARE(text(*form, "lbl_Author"), QStringLiteral("Quorvane Software"));
        QCOMPARE(text(*form, "lbl_Email"), QStringLiteral("support@quorvane.com"));
        // The label names the file by the last part of its client-side name.
        QCOMPARE(text(*form, "lbl_File"), QStringLiteral("Downloading file quorvane-setup.bin"));
        // After a whole download the window is accepted and hidden.
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());

        QCOMPARE(m_server->hits("/files/latest"), 1); // followed to the file
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fileBody());
        // The downloaded file gets no execute permission.
        QVERIFY(!(file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
        const auto* bar = child<QProgressBar>(*form, "ProgressBar");
        // The bar's maximum is the file's full size.
        QCOMPARE(bar->maximum(), fileBody().size());
        QCOMPARE(progress.last(), fileBody().size());
        QVERIFY(progress.size() > 2); // it moved while the file came in
        QVERIFY(cancelLive);
        QStringList expected = {"quorvane-setup.bin:" + QString::number(fileBody().size())};
        if (folderBlocked)
            expected = QStringList{"database/"} << expected << "webupdate:0";
        QCOMPARE(contents(folder), expected);
    }

    void comparesVersionsAsNumbers_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("the same version") << QByteArray("7.0.2.208");
        QTest::newRow("999 in a lower place") << QByteArray("7.0.1.999");
        QTest::newRow("a part past the current version's") << QByteArray("7.0.2.208.5");
        QTest::newRow("a part that is no number counts as 0") << QByteArray("7.x");
    }

    void comparesVersionsAsNumbers() {
        QFETCH(QByteArray, version);
        Tags tags = newerPage();
        // tags[1] is mxVersion.
        tags[1].second = version;
        m_server->page("/update.htm", tags);
        const auto form = makeForm();
        MessageQueue boxes;
        boxes.answer(OkButton);
        update(*form);
        QCOMPARE(boxes.texts(), QStringList{"There is no update available!"});
        QCOMPARE(boxes.shown().at(0).kind, MessageKind::Information);
        QCOMPARE(text(*form, "lbl_YourVersion"), QStringLiteral("7.0.2.208"));
        QCOMPARE(text(*form, "lbl_WebVersion"), QString::fromLatin1(version));
        // With no update, the file is never fetched.
        QCOMPARE(m_server->hits("/files/setup.bin"), 0);
        verifyUsable(*form);
    }

    void hostileAnswers_data() {
        QTest::addColumn<Route>("page");
        QTest::addColumn<Route>("file");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("downloads"); // the page is good, the download is not
        // Builds a page from newerPage with values replaced by index and extra tags added. A tag
        // with an empty value is left out, so {1, ""} gives a page with no mxVersion at all.
        const auto page = [](const QList<std::pair<int, QByteArray>>& changes,
                             const Tags& extra = {}) {
            Tags tags = newerPage();
            for (const auto& [index, value] : changes)
                tags[index].second = value;
            QByteArray html;
            for (const auto& [name, value] : tags + extra) {
                if (!value.isEmpty())
                    html += "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\n";
            }
            return Route{UpdateServer::Reply, html};
        };
        const Route good = page({});
        const Route file{UpdateServer::Reply, fileBody()};
        using K = UpdateServer::Kind;
        // A small HTML reply with the given status line and headers.
        const auto status = [](const QByteArray& line, const QByteArray& headers = {}) {
            return Route{UpdateServer::Reply, "<html>sorry</html>", line, headers};
        };

        // The length 8 is given explicitly because the literal holds a NUL byte.
        QTest::newRow("a page of garbage") << Route{K::Reply, QByteArray("\0\xff<html>", 8)} << file
                                           << "The update page names no product." << false;
        QTest::newRow("no version")
            << page({{1, ""}}) << file << "The update page gives no version." << false;
        QTest::newRow("a version too large to compare")
            << page({{1, "99999999999999999999"}}) << file
            << "The version \"99999999999999999999\" on the update page is not a version "
               "number."
            << false;
        QTest::newRow("no download address")
            << page({{4, ""}}) << file << "The update page gives no download address." << false;
        QTest::newRow("a download address off the web")
            << page({{4, "file:///etc/passwd"}}) << file
            << "\"file:///etc/passwd\" is not a web address." << false;
        // "/files/" ends in no file name, and "../.." has none left after its path parts.
        QTest::newRow("no usable file name")
            << page({{4, "/files/"}, {5, "../.."}}) << file
            << "The update page gives no usable file name." << false;
        QTest::newRow("a silent server")
            << Route{K::Silent} << file << "The server did not answer in time." << false;
        QTest::newRow("a page that never ends slowly")
            << Route{K::Drip} << file << "The server took too long to send the page." << false;
        // The server's 302 sends the request back to the same page each time.
        QTest::newRow("a redirection loop")
            << status("302 Found", "Location: /update.htm\r\n") << file
            << "The server sent the program on too many times." << false;
        QTest::newRow("a page redirecting to itself")
            << page({}, {{"mxRedirection", "/update.htm"}}) << file
            << "The update page sent the program on too many times." << false;
        QTest::newRow("404") << status("404 Not Found") << file
                             << "The server answered with status 404." << false;
        QTest::newRow("500") << status("500 Internal Server Error") << file
                             << "The server answered with status 500." << false;
        // Rows ending "offers more data" are refused by the size the server gives. "sent more
        // data" comes from a Stream that keeps sending.
        QTest::newRow("a page too large")
            << Route{K::Reply, QByteArray(300 * 1024, ' ')} << file
            << "The server offers more data than the program accepts." << false;
        QTest::newRow("a page without end")
            << Route{K::Stream} << file << "The server sent more data than the program accepts."
            << false;
        // From here the page is good and the fault is in the download.
        QTest::newRow("a missing file")
            << good << status("404 Not Found") << "The server answered with status 404." << true;
        QTest::newRow("a broken download")
            << good << Route{K::Truncate, fileBody()} << "before the end." << true;
        QTest::newRow("a stalled download")
            << good << Route{K::Stall, fileBody()} << "The server stopped sending data." << true;
        QTest::newRow("a download without end")
            << good << Route{K::Stream} << "The server sent more data than the program accepts."
            << true;
        // Twice the fileBytes limit set in makeForm.
        QTest::newRow("a download too large")
            << good << Route{K::Reply, QByteArray(2 * 1024 * 1024, 'x')}
            << "The server offers more data than the program accepts." << true;
        QTest::newRow("a download sent off the web")
            << good << status("302 Found", "Location: ftp://127.0.0.1/setup.bin\r\n")
            << "\"ftp://127.0.0.1/setup.bin\" is not a web address." << true;
    }

    // Each ends in one error naming the fault, with nothing written and the window ready.
    void hostileAnswers() {
        QFETCH(Route, page);
        QFETCH(Route, file);
        QFETCH(QString, reason);
        m_server->route("/update.htm", page);
        m_server->route("/files/setup.bin", file);
        const auto form = makeForm();
        // Taken after the form exists, so the folder the form makes does not count as a change.
        const QStringList before = contents(m_folder->path());
        MessageQueue boxes;
        QFETCH(bool, downloads);
        // Download rows pass three boxes before the error: update now, no information file, and
        // where it goes.
        if (downloads) {
            boxes.answer(YesButton);      // update now
            boxes.answer(NoAnswerButton); // no information file
            boxes.answer(OkButton);       // where it goes
        }
        boxes.answer(OkButton);
        update(*form);
        const MessageQueue::Shown error = boxes.shown().last();
        QCOMPARE(error.kind, MessageKind::Error);
        QVERIFY2(error.text.startsWith(failed) && error.text.endsWith(reason),
                 qPrintable(error.text));
        // Four boxes for download rows and one for page rows, so no extra box comes before or
        // after the error.
        QCOMPARE(boxes.shown().size(), downloads ? 4 : 1);
        // An unchanged folder shows no partial file was left behind.
        QCOMPARE(contents(m_folder->path()), before);
        QVERIFY(text(*form, "lbl_File").isEmpty());
        verifyUsable(*form);
    }

    void secureConnectionFailure() {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS on this machine");
        QUrl address = m_server->url(QStringLiteral("/update.htm"));
        // The plain server is asked over https, so the secure connection cannot be made.
        address.setScheme(QStringLiteral("https"));
        qputenv("QUORVANE_UPDATE_URL", address.toEncoded());
        const auto form = makeForm();
        MessageQueue boxes;
        boxes.answer(OkButton);
        update(*form);
        QCOMPARE(boxes.texts(),
                 QStringList{failed + "No secure connection could be made to the server: its "
                                      "certificate or encryption was not accepted."});
        QVERIFY(text(*form, "lbl_ProductName").isEmpty());
        verifyUsable(*form);
    }

    void secureNeverFallsBackToPlain_data() {
        // Selects which of the three ways sends the program to plain http.
        QTest::addColumn<int>("way"); // 0: the server, 1: the page, 2: the download address
        QTest::newRow("the server redirects to http") << 0;
        QTest::newRow("the page redirects to http") << 1;
        QTest::newRow("the download address is http") << 2;
    }

    // A page read over https leads only to https; the plain server never hears from it.
    void secureNeverFallsBackToPlain() {
        QFETCH(int, way);
        // Trusting the test certificate lets the secure connection succeed, so only the move to
        // plain http can fail.
        UpdateServer::TrustTestCertificate();
        UpdateServer secure(true);
        const QByteArray plain = m_server->url(QStringLiteral("/update.htm")).toEncoded();
        Tags tags = newerPage();
        // Prepended, so the page redirects before any other tag is read.
        if (way == 1)
            tags.prepend({"mxRedirection", plain});
        if (way == 2)
            tags[4].second = plain; // mxDownload
        secure.page("/update.htm", tags);
        if (way == 0)
            secure.route("/update.htm",
                         {UpdateServer::Reply, {}, "302 Found", "Location: " + plain + "\r\n"});
        qputenv("QUORVANE_UPDATE_URL", secure.url(QStringLiteral("/update.htm")).toEncoded());
        const auto form = makeForm();
        MessageQueue boxes;
        boxes.answer(OkButton);
        update(*form);
        QCOMPARE(boxes.texts(), QStringList{failed +
                                            "The server sent the program from a secure "
                                            "address to an insecure one (" +
                                            QString::fromLatin1(plain) + ")."});
        // The secure page is read once, and the plain server gets no request at all.
        QCOMPARE(secure.hits("/update.htm"), 1);
        QCOMPARE(m_server->allHits(), 0);
        verifyUsable(*form);
    }

    // A file already there is replaced only when the user agrees, and only by a whole download.
    void existingFile() {
        // An 11-byte file holding "old version" is already in the folder.
        QVERIFY(QDir().mkpath(webupdate()));
        QFile old(webupdate() + QStringLiteral("quorvane-setup.bin"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old version");
        old.close();
        const auto form = makeForm();
        MessageQueue boxes;
        // The fourth box is the overwrite question; No keeps the file and ends the update with an
        // error.
        for (MessageButton b : {YesButton, NoAnswerButton, OkButton, NoAnswerButton, OkButton})
            boxes.answer(b);
        update(*form);
        QCOMPARE(boxes.texts().at(3),
                 "File " + old.fileName() + " already exists. Do you want to overwrite it?");
        QCOMPARE(boxes.texts().last(), failed + "The file already there was kept.");

        // This time the overwrite is allowed, but the download breaks off, so the old 11-byte file
        // must still be there.
        m_server->route("/files/setup.bin", {UpdateServer::Truncate, fileBody()});
        for (MessageButton b : {YesButton, NoAnswerButton, OkButton, YesButton, OkButton})
            boxes.answer(b);
        update(*form);
        QVERIFY(boxes.texts().last().endsWith("before the end."));
        QCOMPARE(contents(webupdate()), QStringList{"quorvane-setup.bin:11"});

        // A whole download replaces the old file.
        m_server->route("/files/setup.bin", {UpdateServer::Reply, fileBody()});
        for (MessageButton b : {YesButton, NoAnswerButton, OkButton, YesButton, OkButton})
            boxes.answer(b);
        update(*form);
        QCOMPARE(boxes.texts().last(), QStringLiteral("Update file has been downloaded."));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), fileBody());
    }

    void cancelWhileReadingThePage() {
        m_server->route("/update.htm", {UpdateServer::Silent});
        const auto form = makeForm();
        // The answer limit is raised to 10 s, so only Cancel can end the wait.
        form->mxWebUpdate().Web().Limits().answerMs = 10000;
        QString waiting;
        // After 300 ms the timer reads the wait window's text while it is showing, then clicks
        // Cancel.
        QTimer::singleShot(300, form.get(), [&] {
            const auto* wait = form->findChild<TWebUpdateMessageForm*>();
            if (wait && wait->isVisible())
                waiting = wait->panel_message->text();
            QTest::mouseClick(child<QPushButton>(*form, "btnCancel"), Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        update(*form);
        // Well under the 10 s limit, so Cancel ended the wait itself.
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(waiting, QStringLiteral("Checking for an update...please wait..."));
        QCOMPARE(text(*form, "lbl_File"), QStringLiteral("The update was cancelled."));
        verifyUsable(*form);
    }

    void cancelTheDownload() {
        m_server->route("/files/setup.bin", {UpdateServer::Stall, fileBody()});
        const auto form = makeForm();
        // The read limit is raised to 10 s, so only the reject ends the stalled download.
        form->mxWebUpdate().Web().Limits().readMs = 10000;
        auto* bar = child<QProgressBar>(*form, "ProgressBar");
        connect(bar, &QProgressBar::valueChanged, form.get(), [&](int value) {
            if (value > 0)
                QTimer::singleShot(0, form.get(), [&] { form->reject(); }); // Escape
        });
        MessageQueue boxes;
        for (MessageButton b : {YesButton, NoAnswerButton, OkButton})
            boxes.answer(b);
        update(*form);
        // Only the three boxes before the download are shown; the cancel adds none.
        QCOMPARE(boxes.texts().size(), 3);
        QCOMPARE(text(*form, "lbl_File"), QStringLiteral("The update was cancelled."));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(contents(webupdate()), QStringList());
        verifyUsable(*form);
    }

    // The information window's Cancel ends the update; its check box is the start-up option.
    void informationWindowCancels() {
        TProgramOptions programOptions;
        // The check box saves through the global options, so it points at a local TProgramOptions
        // until the update ends.
        options = &programOptions;
        const auto form = makeForm();
        MessageQueue boxes;
        ModalQueue dialogs;
        boxes.answer(YesButton);
        boxes.answer(YesButton);
        dialogs.add([](QDialog& info) {
            auto* box = info.findChild<QCheckBox*>();
            QCOMPARE(box->text(), QStringLiteral("C&heck for updates in the future"));
            box->setChecked(false);
            QTest::mouseClick(info.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        });
        update(*form);
        // Cleared before the local goes out of scope.
        options = nullptr;
        QCOMPARE(boxes.texts().size(), 2);
        QCOMPARE(m_server->hits("/files/setup.bin"), 0);
        // Read from the file, so unchecking the box was saved.
        QVERIFY(!TProgramOptions().CheckUpdates);
        verifyUsable(*form);
    }
};

QTEST_MAIN(TestWebUpdateForm)
#include "tst_webupdateform.moc"
