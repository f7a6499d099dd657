#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>

#include "TerminationSignals.h"

namespace quorelle {
namespace {

// Logging out sends SIGTERM: the event loop must end as on "Quit Quorelle", so that the
// objects it leaves behind are destroyed in order rather than the process dying on the spot.
TEST(TerminationSignalsTest, EachSignalEndsTheEventLoopInOrder) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TerminationSignals signals;
        bool timedOut = false;
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer::singleShot(10000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });

        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(timedOut);
    }
}

}  // namespace
}  // namespace quorelle
