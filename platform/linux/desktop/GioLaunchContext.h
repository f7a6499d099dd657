#pragma once

#include <gio/gio.h>

#include "StartupNotifier.h"

namespace quorelle {

// A launch context for one launch through GIO of `program` (for a web address, a request that
// names no entry). It asks the notifier for an activation token at once and passes it in the
// launch's environment; without a token it asks for the startup identifier of every program it
// starts that takes part in startup notification. It tells the notifier when a program could
// not be started. The notifier must outlive the context; release it with g_object_unref (or
// g_autoptr).
GAppLaunchContext* newLaunchContext(StartupNotifier& notifier, const StartupRequest& program);

// What a launch of `info` tells the desktop.
StartupRequest startupRequest(GAppInfo* info);

}  // namespace quorelle
