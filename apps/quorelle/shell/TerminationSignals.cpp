/*
 * Carries termination signals from the handler to the event loop through a pipe. The handler
 * writes one byte, the notifier wakes on the read end, and its slot empties the pipe and quits the
 * application. The write end is a file-level variable because a signal handler gets no object to
 * work with.
 */
#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace quorelle {

namespace {

// Written by the signal handler, read on the main thread: the one thing a handler may safely do.
int signalPipeWriteEnd = -1;

void onTerminationSignal(int) {
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd, &signalled, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    std::array<int, 2> ends{};
    // Non-blocking, so that neither a full pipe stalls the handler nor an empty one the draining
    // loop. If this fails, no handler is installed and the signals keep their previous effect.
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    signalPipeWriteEnd = ends[1];
    notifier_ = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [readEnd = ends[0]] {
        char drained[16];
        while (read(readEnd, drained, sizeof drained) > 0) {
        }
        QCoreApplication::quit();
    });
    // Installed last, when the pipe and its reader are ready for the first signal.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // The default actions come back before the pipe is closed, so that no handler writes to a
    // closed descriptor.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, SIG_DFL);
    }
    if (notifier_ != nullptr) {
        close(static_cast<int>(notifier_->socket()));
        close(signalPipeWriteEnd);
        signalPipeWriteEnd = -1;
    }
}

}  // namespace quorelle
