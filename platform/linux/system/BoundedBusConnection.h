#pragma once

#include <QDBusConnection>
#include <chrono>

#include "quorelle/ports/Logger.h"

namespace quorelle {

// How long a message bus has to answer at start-up before the program goes on without it.
inline constexpr std::chrono::milliseconds kBusAnswerLimit{3000};

// The system or session bus, once it has answered within `limit`; otherwise a connection that
// is not connected (with an info line when the bus is there but silent). Qt's own connection waits
// for the bus's answer without end, so a bus that accepts connections and never answers would hold
// the program at start-up for ever; the bus is asked here first, with a deadline. A session bus
// that the environment does not name and that is not at $XDG_RUNTIME_DIR/bus is not started
// either: no other program is launched and waited for.
QDBusConnection boundedBusConnection(QDBusConnection::BusType type, std::chrono::milliseconds limit,
                                     Logger& logger);

}  // namespace quorelle
