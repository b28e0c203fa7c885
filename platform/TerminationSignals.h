#pragma once
// SIGTERM and SIGHUP, what `kill` and a desktop's logout send, reach the
// program on its window thread. The signal handler does only what is safe
// in a signal handler: it writes the signal's number into a pipe. A socket
// notifier on the pipe's other end calls the program's function on the window
// thread, where it may write files and end the program in order.
//
// One watcher at a time; the handlers the process had before come back when
// it goes.
#include <functional>
#include <memory>

namespace plat {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False where the host has no such signals or the pipe could not be made.
    bool Watching() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace plat
