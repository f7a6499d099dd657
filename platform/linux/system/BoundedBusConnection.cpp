/*
 * Finds out with a deadline whether a message bus answers, before Qt is allowed to connect to it.
 * busAnswersWithin works out the address and has askBus try it on a private libdbus connection
 * that is dropped afterwards; boundedBusConnection turns to Qt's own connection only after a true
 * answer. An unreachable bus and a silent one both give false, but only the silent one is logged
 * and has its address replaced. That replacement lasts in the environment, so a later call for the
 * same bus fails at once instead of waiting again.
 */
#include "BoundedBusConnection.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace quorelle {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kSystemBusDefaultAddress = "unix:path=/var/run/dbus/system_bus_socket";

bool isSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// An empty variable counts as unset, so the fallbacks in busAddress apply to it as well.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::optional<std::string>(value) : std::nullopt;
}

const char* addressVariable(QDBusConnection::BusType type) {
    return type == QDBusConnection::SystemBus ? "DBUS_SYSTEM_BUS_ADDRESS"
                                              : "DBUS_SESSION_BUS_ADDRESS";
}

// Where libdbus would look, short of launching a session bus of its own.
std::optional<std::string> busAddress(QDBusConnection::BusType type) {
    if (type == QDBusConnection::SystemBus) {
        return environmentValue(addressVariable(type)).value_or(kSystemBusDefaultAddress);
    }
    if (auto address = environmentValue(addressVariable(type))) {
        return address;
    }
    // The socket is checked first, so a missing or ordinary file gives no address. With
    // /run/user/1000 as the directory the result is "unix:path=/run/user/1000/bus".
    if (auto runtime = environmentValue("XDG_RUNTIME_DIR");
        runtime && isSocket(*runtime + "/bus")) {
        return "unix:path=" + *runtime + "/bus";
    }
    return std::nullopt;
}

// libdbus requires a private connection to be closed before its last reference is dropped; a
// shared one must not be closed this way.
struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using PrivateConnection = std::unique_ptr<DBusConnection, ConnectionCloser>;

// On the early returns the call is still waiting for its reply, so it is cancelled before its
// reference is released.
struct PendingCallReleaser {
    void operator()(DBusPendingCall* call) const {
        dbus_pending_call_cancel(call);
        dbus_pending_call_unref(call);
    }
};

enum class BusAnswer { answered, unreachable, silent };

// Connects, authenticates and says Hello on a connection of its own, reading and writing only
// until the deadline.
BusAnswer askBus(const std::string& address, std::chrono::milliseconds limit) {
    // Taken before the connection is opened, so the time spent opening counts: with a limit of
    // 3000 ms and 200 ms spent there, the loop below has 2800 ms left.
    const Clock::time_point deadline = Clock::now() + limit;
    DBusError error;
    dbus_error_init(&error);
    const PrivateConnection connection(dbus_connection_open_private(address.c_str(), &error));
    if (!connection) {
        dbus_error_free(&error);
        return BusAnswer::unreachable;
    }
    // libdbus can end the whole process when a connection drops; here a bus that hangs up must
    // only lead to an answer.
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    DBusPendingCall* sent = nullptr;
    // libdbus can report success and still hand back no pending call when the connection is
    // already closed, hence the last test.
    const bool queued = hello != nullptr &&
                        dbus_connection_send_with_reply(connection.get(), hello, &sent,
                                                        static_cast<int>(limit.count())) &&
                        sent != nullptr;
    // The connection keeps its own reference to a queued message, so this one is released whether
    // or not sending worked.
    if (hello != nullptr) {
        dbus_message_unref(hello);
    }
    if (!queued) {
        return BusAnswer::unreachable;
    }
    // Declared after the connection and therefore destroyed before it, while the connection still
    // exists.
    const std::unique_ptr<DBusPendingCall, PendingCallReleaser> call(sent);
    while (!dbus_pending_call_get_completed(call.get())) {
        // Worked out anew on each pass, so traffic that does not complete the call cannot extend
        // the wait. Rounding up turns 0.4 ms into 1 rather than 0, which would end the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return BusAnswer::silent;
        }
        // The reply completes the call only as it is dispatched.
        if (!dbus_connection_read_write_dispatch(connection.get(),
                                                 static_cast<int>(left.count()))) {
            return BusAnswer::unreachable;
        }
    }
    // Stealing the reply passes its ownership here. An error reply completes the call too, so the
    // type is checked: a refused Hello counts as unreachable.
    DBusMessage* reply = dbus_pending_call_steal_reply(call.get());
    const bool answered =
        reply != nullptr && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    if (reply != nullptr) {
        dbus_message_unref(reply);
    }
    return answered ? BusAnswer::answered : BusAnswer::unreachable;
}

// Given only a name, the constructor looks up an existing connection and yields an unconnected one
// if there is none. No connection may therefore be registered under these names.
QDBusConnection unconnected(QDBusConnection::BusType type) {
    return QDBusConnection(type == QDBusConnection::SystemBus
                               ? QStringLiteral("quorelle-no-system-bus")
                               : QStringLiteral("quorelle-no-session-bus"));
}

}  // namespace

bool busAnswersWithin(QDBusConnection::BusType type, std::chrono::milliseconds limit,
                      Logger& logger) {
    const std::optional<std::string> address = busAddress(type);
    if (!address) {
        return false;
    }
    // Sets up libdbus's locking before the connection is opened, for a process in which other
    // threads use the library too.
    dbus_threads_init_default();
    switch (askBus(*address, limit)) {
        case BusAnswer::answered:
            return true;
        case BusAnswer::silent:
            logger.log(LogLevel::info, "Quorelle", "Bus",
                       std::string(type == QDBusConnection::SystemBus ? "The system bus"
                                                                      : "The session bus") +
                           " at " + *address + " did not answer within " +
                           std::to_string(limit.count()) +
                           " ms; going on without it, and so do the programs started from here");
            // GIO, for one, connects to the session bus on its own whenever it launches an
            // application, and would wait there for ever. An address that names no transport
            // makes every library of this process, and every program it starts, fail at once.
            ::setenv(addressVariable(type), "disabled:", 1);
            return false;
        case BusAnswer::unreachable:
            return false;
    }
    return false;
}

// Those who use a bus that is not connected say that there is none.
QDBusConnection boundedBusConnection(QDBusConnection::BusType type, std::chrono::milliseconds limit,
                                     Logger& logger) {
    // Must come first, because Qt's calls below connect at their first use and have no deadline.
    if (!busAnswersWithin(type, limit, logger)) {
        return unconnected(type);
    }
    return type == QDBusConnection::SystemBus ? QDBusConnection::systemBus()
                                              : QDBusConnection::sessionBus();
}

}  // namespace quorelle
