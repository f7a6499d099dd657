#pragma once

#include <QDBusConnection>
#include <chrono>

#include "quorelle/ports/Logger.h"

namespace quorelle {

// How long a message bus has to answer at start-up before the program goes on without it.
inline constexpr std::chrono::milliseconds kBusAnswerLimit{3000};

// The system or session bus, once it has answered within `limit`; otherwise a connection that
// is not connected. Qt's own connection waits for the bus's answer without end, so a bus that
// takes connections and never answers would hold the program at start-up for ever; the bus is
// asked here first, with a deadline. A bus that is there but silent is logged, and its address
// in this process's environment is replaced by one that names no transport, so that no library
// here (GIO connects on its own at every application launch) and no program started from here
// waits on it either. A session bus that the environment does not name and that is not at
// $XDG_RUNTIME_DIR/bus is not launched: no other program is started and waited for.
QDBusConnection boundedBusConnection(QDBusConnection::BusType type, std::chrono::milliseconds limit,
                                     Logger& logger);

// The same question without a connection of Qt's: whether the bus answered within `limit`
// (false also when it is not there), replacing a silent bus's address as above. For a program
// whose toolkit connects to the session bus by itself, as Qt's accessibility bridge does on X11
// at the first text a label shows.
bool busAnswersWithin(QDBusConnection::BusType type, std::chrono::milliseconds limit,
                      Logger& logger);

}  // namespace quorelle
