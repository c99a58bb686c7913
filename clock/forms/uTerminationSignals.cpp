/*
 * Turns SIGTERM and SIGINT into the Received Qt signal. The handler only records the number and
 * writes it as one byte to a non-blocking socket pair. A notifier on the other end calls Deliver
 * on the event loop. The pair and the flag are globals, so only one object can work at a time.
 */
#include "clock/forms/uTerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// The handler may only write to a descriptor; the event loop reads the other end.
int g_pipe[2] = {-1, -1};
// Set in the handler itself, so HasReceived is true before the event loop has read the byte.
volatile std::sig_atomic_t g_received = 0;

void OnSignal(int signal)
{
    g_received = signal;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
}

constexpr int HandledSignals[] = {SIGTERM, SIGINT};

void Handle(void (*handler)(int))
{
    struct sigaction action {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : HandledSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
    g_received = 0;
    // When the pair cannot be made, no handler is installed and the notifier stays null, so the
    // destructor leaves the handling alone.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TTerminationSignals::Deliver);
    Handle(OnSignal);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!m_notifier)
        return;
    Handle(SIG_DFL);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool TTerminationSignals::HasReceived() const
{
    return g_received != 0;
}

void TTerminationSignals::Deliver()
{
    unsigned char number = 0;
    // Reads until the non-blocking socket is empty, so several signals are all delivered in one
    // activation.
    while (::read(g_pipe[0], &number, 1) == 1)
        emit Received(number);
}
