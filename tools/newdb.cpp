// Makes an installation's database when it is missing; never overwrites one.
#include "data/NewDatabase.h"
#include "dataset/DatabaseConnection.h"
#include "platform/EngineLocks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The server's password: ISC_PASSWORD, as the engine's own tools take it, else
// typed on the terminal without showing it.
QString serverPassword() {
    // The environment variable wins even when it is set to an empty string, so no prompt is shown
    // then.
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        return qEnvironmentVariable("ISC_PASSWORD");
    // The prompt goes to stderr so that only results reach stdout.
    QTextStream(stderr) << "Password: " << Qt::flush;
    termios before{};
    // tcgetattr fails when stdin is not a terminal, as with a pipe. Then the echo setting is left
    // alone and the line is read as it comes.
    const bool terminal = ::tcgetattr(STDIN_FILENO, &before) == 0;
    if (terminal) {
        termios hidden = before;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    const QString password = QTextStream(stdin).readLine();
    // The saved settings are restored and a newline written, since the Enter key was not echoed.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &before);
        std::fputc('\n', stderr);
    }
    return password;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    UsePersonalEngineLocks();
    QTextStream err(stderr);
    // The program name is dropped, so args holds only what the user typed.
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString usage =
        QStringLiteral("usage: quorvane-newdb <database file>\n"
                       "       quorvane-newdb [--user NAME] <host[/port]:path>\n"
                       "Makes an empty Quorvane database with its tables, as a file or on a "
                       "Firebird server (the password from ISC_PASSWORD, else asked for); an "
                       "existing file is left as it is.");
    if (args.size() == 1 &&
        (args.at(0) == QLatin1String("--help") || args.at(0) == QLatin1String("-h"))) {
        QTextStream(stdout) << usage << Qt::endl;
        return 0;
    }
    QString user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    // --user is taken only as the first of exactly three arguments: --user bob host:/db sets the
    // user, while --user bob alone fails the check below.
    if (args.size() == 3 && args.at(0) == QLatin1String("--user")) {
        user = args.at(1);
        args = args.mid(2);
    }
    // An option it does not know is no database to make.
    if (args.size() != 1 || args.at(0).isEmpty() || args.at(0).startsWith(QLatin1Char('-'))) {
        err << usage << Qt::endl;
        return 2;
    }
    // The location is parsed once; onServer decides whether a user and password apply or the path
    // is a local file.
    DatabaseConnection database = DatabaseConnection::embedded(args.at(0));
    if (database.onServer()) {
        database.user = user;
        database.password = serverPassword();
    } else {
        const QFileInfo file(database.location);
        // Made absolute so that the messages name the full path.
        database.location = file.absoluteFilePath();
        // A directory of that name is not taken as an existing database and goes on to
        // NewDatabase::make.
        if (file.exists() && !file.isDir()) {
            QTextStream(stdout) << "The database " << database.location
                                << " exists; it is left as it is." << Qt::endl;
            return 0;
        }
    }
    QString error;
    if (!NewDatabase::make(database, error)) {
        err << "Cannot make the database " << database.location << ": " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Made the database " << database.location << Qt::endl;
    return 0;
}
