#include "cli/ProgramStart.h"

#include "app/ProgramEntry.h"
#include "app/TQuorvaneApplication.h"
#include "base/ProgramDatabase.h"
#include "cli/ChannelMessage.h"
#include "cli/CommandRoute.h"
#include "cli/DatabaseOption.h"
#include "cli/ProgramClient.h"
#include "cli/ProgramRequests.h"
#include "cli/UsageError.h"
#include "cli/WindowStartWords.h"
#include "platform/EngineLocks.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxDialog.h"
#include "platform/ModalSeam.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHashFunctions>

#include <cstdio>

namespace {

// How long a window start waits for the running program to show its window.
constexpr int ShowWaitMs = 2000;

// The words after the program's name, without the database of this run
// (which they set); the options the program has always answered to stand for
// their commands. Throws UsageError.
QStringList wordsOf(int argc, char** argv) {
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    SetStartDatabase(DatabaseOption::Take(words));
    if (words.isEmpty())
        return words;
    const QString& first = words.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        words.first() = QStringLiteral("help");
    else if (first == QLatin1String("--version"))
        words.first() = QStringLiteral("version");
    else if (first == QLatin1String("--where"))
        words.first() = QStringLiteral("where");
    return words;
}

// A command is a word; an option first (--tray, or Qt's own such as
// -platform) starts the window.
bool isCommand(const QStringList& words) {
    return !words.isEmpty() && !words.first().startsWith(QLatin1Char('-'));
}

// Writes what the command gave back; returns its exit status.
int finish(const CommandOutput& output) {
    std::fwrite(output.out().constData(), 1, size_t(output.out().size()), stdout);
    std::fflush(stdout);
    const QByteArray err = output.err().toLocal8Bit();
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return int(output.status());
}

// Without a display, or for a test, the program keeps its run with no window:
// nobody answers its boxes and dialogs.
void answerUnattended() {
    AnswerMessagesUnattended();
    SetModalHandler([](QDialog&) { return int(QDialog::Rejected); });
}

int runWindow(int argc, char** argv, bool tray) {
    if (tray && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TQuorvaneApplication app(argc, argv);
    // A second start brings up the window of the first, unless it was to open
    // another database: that start says the program runs already.
    if (!tray && StartDatabase().isEmpty() &&
        ProgramClient::Send(ChannelMessage::ShowRequest(), ShowWaitMs))
        return 0;
    if (tray && QGuiApplication::platformName() == QLatin1String("offscreen"))
        answerUnattended();
    else
        InstallDialogMessageHandler();
    ProgramStart start;
    start.tray = tray;
    start.answerRequests = [tray](TMainForm& form) -> ProgramStart::Requests {
        auto* requests = new ProgramRequests(form, tray); // the window's child
        return [requests](const QByteArray& request) { return requests->Answer(request); };
    };
    return RunQuorvane(start);
}

} // namespace

int RunProgram(int argc, char** argv) {
    // The PDF writer lays out its fonts in the order of a hash: with the seed
    // of every run the same, a report comes out the same file from the window
    // and from the command line.
    QHashSeed::setDeterministicGlobalSeed();
    UsePersonalEngineLocks();
    QStringList words;
    bool tray = false;
    try {
        words = wordsOf(argc, argv);
        if (!isCommand(words))
            tray = WindowStartWords::Tray(words);
    } catch (const UsageError& error) {
        CommandOutput output;
        output.usageFailure(QString(), error.message());
        return finish(output);
    }
    if (!isCommand(words))
        return runWindow(argc, argv, tray);
    return finish(CommandRoute::Run(argc, argv, words, QDir::currentPath()));
}
