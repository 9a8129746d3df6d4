#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr unsigned GraceSeconds = 2;

// A signal handler may do next to nothing: it passes the signal on through a
// socket that the event loop watches, and arms the alarm that ends a program
// stuck in a long operation (the alarm's default action ends the process).
int pipeEnds[2] = {-1, -1};

void onSignal(int signal) {
    const char code = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &code, 1);
    ::alarm(GraceSeconds);
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent), m_notifier(nullptr) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return; // without the socket the signals keep their default action
    m_notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char code = 0;
        if (::read(pipeEnds[1], &code, 1) == 1)
            emit Received(int(code));
    });
    setHandler(SIGALRM, SIG_DFL);
    Reassert();
}

void TerminationSignals::Reassert() {
    if (pipeEnds[0] < 0)
        return;
    for (int signal : Signals)
        setHandler(signal, onSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier)
        return;
    for (int signal : Signals)
        setHandler(signal, SIG_DFL);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
