#pragma once

#include "quorelle/config/AppConfiguration.h"

namespace quorelle {

// Brings a loaded configuration up to date: retired tuning values are replaced, `mute` is
// rewritten as a media command and disabled actions are dropped from their slots.
AppConfiguration migrate(AppConfiguration configuration);

}  // namespace quorelle
