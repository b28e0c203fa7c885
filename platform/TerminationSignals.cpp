/*
 * Carries termination signals from the handler, which may interrupt any code, to a callback run
 * from the event loop. The constructor makes the pipe, publishes its write end, sets up the
 * notifier and then installs the handlers; the destructor starts by restoring the old handlers and
 * closes the pipe last. On hosts other than Unix the class does nothing.
 */
#include "TerminationSignals.h"

#include "Dispatch.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plat {

#ifdef Q_OS_UNIX

namespace {

// The write end of the pipe, read by the signal handler: a plain int is all
// a handler may touch.
volatile sig_atomic_t g_writeEnd = -1;

extern "C" void OnTerminationSignal(int signal)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a wake-up: this one may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

constexpr int kSignals[] = {SIGTERM, SIGHUP};

} // namespace

struct TerminationSignals::State {
    int pipe[2] = {-1, -1};
    struct sigaction previous[std::size(kSignals)] {};
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void(int)> onSignal;
};

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal) : state_(std::make_unique<State>())
{
    State &s = *state_;
    s.onSignal = std::move(onSignal);
    // A second watcher, or one without a pipe, stays inert: both ends are -1, Watching() is false
    // and the destructor leaves the first watcher's handlers alone.
    if (g_writeEnd >= 0 || ::pipe2(s.pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s.pipe[0] = s.pipe[1] = -1;
        return;
    }
    g_writeEnd = s.pipe[1];
    s.notifier = std::make_unique<QSocketNotifier>(s.pipe[0], QSocketNotifier::Read);
    QObject::connect(s.notifier.get(), &QSocketNotifier::activated, s.notifier.get(), [this] {
        State &st = *state_;
        unsigned char buffer[16];
        int last = 0;
        ssize_t n;
        // Empties the pipe, which is non-blocking, so read ends the loop once nothing is left.
        // Signals that piled up give one call, with the last number.
        while ((n = ::read(st.pipe[0], buffer, sizeof buffer)) > 0)
            last = buffer[n - 1];
        if (last && st.onSignal)
            Dispatch([&] { st.onSignal(last); });
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &s.previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    State &s = *state_;
    if (s.pipe[0] < 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &s.previous[i], nullptr);
    g_writeEnd = -1;
    // The notifier must go before the descriptor it watches is closed.
    s.notifier.reset();
    ::close(s.pipe[0]);
    ::close(s.pipe[1]);
}

bool TerminationSignals::Watching() const { return state_->pipe[0] >= 0; }

#else

struct TerminationSignals::State {};
TerminationSignals::TerminationSignals(std::function<void(int)>) : state_(std::make_unique<State>()) {}
TerminationSignals::~TerminationSignals() = default;
bool TerminationSignals::Watching() const { return false; }

#endif

} // namespace plat
