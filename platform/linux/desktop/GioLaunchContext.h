#pragma once

#include <gio/gio.h>

#include "StartupNotifier.h"

namespace quorelle {

// A launch context for one launch through GIO, which asks the notifier for the startup
// identifier of every program it starts that takes part in startup notification, and tells it
// when one could not be started. The notifier must outlive the context; release it with
// g_object_unref (or g_autoptr).
GAppLaunchContext* newLaunchContext(StartupNotifier& notifier);

}  // namespace quorelle
