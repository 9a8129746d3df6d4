#include "platform/DesktopOpen.h"
#include "platform/HelpBrowser.h"
#include "platform/HelpPages.h"
#include "platform/ProgramFolder.h"
#include "support/MessageQueue.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The manual as the build puts it in the program folder.
QString shippedManual() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/manual/");
}

QString contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList pages() {
    return QDir(shippedManual()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Every href and src of a page.
QStringList linksOf(const QString& html) {
    QStringList links;
    static const QRegularExpression link(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    for (auto match = link.globalMatch(html); match.hasNext();)
        links << match.next().captured(1);
    return links;
}

bool external(const QString& link) {
    return link.startsWith(QLatin1String("http:")) || link.startsWith(QLatin1String("https:")) ||
           link.startsWith(QLatin1String("mailto:"));
}

} // namespace

// The manual that ships with the program: plain pages that link each other and
// share one style sheet, reached from the contents; a page is opened in the
// desktop's browser, or in the program's own window when the desktop has none,
// and one that is missing is told in words.
class TestManual : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!pages().isEmpty(), qPrintable(shippedManual())); }

    void everyLinkResolves() {
        QStringList broken;
        for (const QString& page : pages()) {
            const QString html = contentsOf(shippedManual() + page);
            for (const QString& link : linksOf(html)) {
                if (external(link))
                    continue;
                const QString file = link.section(QLatin1Char('#'), 0, 0);
                const QString anchor = link.section(QLatin1Char('#'), 1);
                const QString target = file.isEmpty() ? page : file;
                if (file.contains(QLatin1Char('/')) ||
                    !QFileInfo::exists(shippedManual() + target)) {
                    broken << page + QStringLiteral(": ") + link;
                    continue;
                }
                if (!anchor.isEmpty() && !contentsOf(shippedManual() + target)
                                              .contains(QStringLiteral("id=\"%1\"").arg(anchor)))
                    broken << page + QStringLiteral(": ") + link +
                                  QStringLiteral(" (no such place)");
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    }

    // One style sheet, a title and one heading, and the way back to the contents.
    void everyPageIsWholeAndShared() {
        QStringList faults;
        for (const QString& page : pages()) {
            const QString html = contentsOf(shippedManual() + page);
            const QStringList links = linksOf(html);
            if (!links.contains(QStringLiteral("manual.css")))
                faults << page + QStringLiteral(": not on the shared style sheet");
            if (page != QLatin1String("index.html") &&
                !links.contains(QStringLiteral("index.html")))
                faults << page + QStringLiteral(": no link to the contents");
            if (!html.contains(QLatin1String("<title>")) || html.count(QLatin1String("<h1")) != 1)
                faults << page + QStringLiteral(": needs a title and one heading");
            if (!html.startsWith(QLatin1String("<!DOCTYPE html>")) ||
                !html.contains(QLatin1String("<meta charset=\"utf-8\">")))
                faults << page + QStringLiteral(": not a UTF-8 HTML document");
            if (html.contains(QLatin1String("style=\"")))
                faults << page + QStringLiteral(": styles belong in manual.css");
        }
        QVERIFY(QFileInfo::exists(shippedManual() + QStringLiteral("manual.css")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Following links from the contents reaches every page.
    void contentsReachEveryPage() {
        QSet<QString> reached{QStringLiteral("index.html")};
        QStringList next{QStringLiteral("index.html")};
        while (!next.isEmpty()) {
            const QString page = next.takeFirst();
            for (const QString& link : linksOf(contentsOf(shippedManual() + page))) {
                const QString file = link.section(QLatin1Char('#'), 0, 0);
                if (file.endsWith(QLatin1String(".html")) && !external(file) &&
                    !reached.contains(file)) {
                    reached.insert(file);
                    next << file;
                }
            }
        }
        QStringList unreached;
        for (const QString& page : pages()) {
            if (!reached.contains(page))
                unreached << page;
        }
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral(", "))));
    }

    // A page is opened by the desktop's browser from the program folder.
    void aPageOpensInTheBrowser() {
        SetProgramFolder(QCoreApplication::applicationDirPath());
        QStringList opened;
        const DesktopOpener previous = SetDesktopOpener([&opened](const QString& file) {
            opened << file;
            return true;
        });
        QVERIFY(OpenHelpPageFile(QStringLiteral("keyboard"), nullptr));
        SetDesktopOpener(previous);
        SetProgramFolder(QString());
        QCOMPARE(opened, QStringList{shippedManual() + QStringLiteral("keyboard.html")});
    }

    // With no browser on the desktop the page opens in the program's own
    // window, which says which file it is; its links lead on inside it.
    void aPageNoBrowserOpensShowsInTheProgram() {
        SetProgramFolder(QCoreApplication::applicationDirPath());
        const DesktopOpener previous = SetDesktopOpener([](const QString&) { return false; });
        QVERIFY(OpenHelpPageFile(QStringLiteral("keyboard"), nullptr));
        SetDesktopOpener(previous);
        SetProgramFolder(QString());
        HelpBrowser* window = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<HelpBrowser*>(shown); browser && browser->isVisible())
                window = browser;
        }
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QString file = shippedManual() + QStringLiteral("keyboard.html");
        QCOMPARE(window->Page->source(), QUrl::fromLocalFile(file));
        QVERIFY(window->Page->toPlainText().contains(QLatin1String("Keyboard")));
        QVERIFY2(window->Where->text().contains(QDir::toNativeSeparators(file)),
                 qPrintable(window->Where->text()));
        QVERIFY(window->Page->hasFocus());
        // A second page goes to the same window.
        const QString contents = shippedManual() + QStringLiteral("index.html");
        QCOMPARE(HelpBrowser::Show(contents), window);
        QCOMPARE(window->Page->source(), QUrl::fromLocalFile(contents));
        QVERIFY(window->BackButton->isEnabled());
        window->BackButton->click();
        QCOMPARE(window->Page->source(), QUrl::fromLocalFile(file));
        window->close();
    }

    // A program folder without the manual (or without one page of it): the
    // person is told which file is missing; nothing else happens.
    void aMissingPageIsTold() {
        const TestProgramFolder folder;
        bool opened = false;
        const DesktopOpener previous = SetDesktopOpener([&opened](const QString&) {
            opened = true;
            return true;
        });
        MessageQueue messages;
        messages.answer(OkButton);
        QVERIFY(!OpenHelpPageFile(QStringLiteral("getting-started"), nullptr));
        SetDesktopOpener(previous);
        QVERIFY(!opened);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        const QString file =
            QDir::toNativeSeparators(folder.path() + QStringLiteral("manual/getting-started.html"));
        QVERIFY2(messages.texts().first().contains(file), qPrintable(messages.texts().first()));
        QVERIFY(messages.texts().first().contains(QLatin1String("is missing")));
    }

    // F1 in a dialog asks the viewer for the dialog's page; a dialog with a Help
    // command of its own gets no second key.
    void aDialogsKeyOpensItsPage() {
        QStringList asked;
        const HelpViewer previous =
            SetHelpViewer([&asked](const QString& page, QWidget*) { asked << page; });
        QDialog dialog;
        SetHelpPage(&dialog, QStringLiteral("client"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(asked, QStringList{QStringLiteral("client")});
        QCOMPARE(HelpPageOf(&dialog), QStringLiteral("client"));

        QDialog own;
        SetHelpPage(&own, QStringLiteral("report-preview"), false);
        QVERIFY(!own.findChild<QObject*>(QStringLiteral("HelpKey")));
        // A page inside a window names the window's page when the window names none.
        QWidget window;
        auto* inside = new QWidget(&window);
        SetHelpPage(inside, QStringLiteral("projects"));
        QCOMPARE(HelpPageOf(&window), QStringLiteral("projects"));
        ShowHelpPage(QString());
        SetHelpViewer(previous);
        QCOMPARE(asked.last(), QStringLiteral("index")); // no page: the contents
    }
};

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
