// The part of logind that the helper asks, inside the test machine, on the system bus that
// DBUS_SYSTEM_BUS_ADDRESS names: one login session, active at first, made inactive by the line
// "inactive" on standard input and active again by "active", each change announced as logind
// announces it. Prints "logind: ready" once it answers, and "logind: active=<value>" after each
// change; ends when its input ends.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <cstdio>
#include <iostream>
#include <string>

#include "FakeLogind.h"

namespace {

const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

void say(const std::string& line) {
    std::printf("logind: %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        say("failed: cannot own org.freedesktop.login1: " +
            bus.lastError().message().toStdString());
        return 1;
    }
    quorelle::test::FakeLogind logind(bus, kSessionPath, {});

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        if (line != "active" && line != "inactive") {
            say("failed: unknown command " + line);
            return;
        }
        const bool active = line == "active";
        if (!logind.setSessionActive(active)) {
            say("failed: cannot announce the change");
            return;
        }
        say(std::string("active=") + (active ? "true" : "false"));
    });
    say("ready");
    return QCoreApplication::exec();
}
