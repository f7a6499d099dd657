#pragma once

#include "quorelle/ports/AccessibilityTrust.h"
#include "quorelle/ports/AlertSound.h"
#include "quorelle/ports/ApplicationSources.h"
#include "quorelle/ports/DesktopChannels.h"
#include "quorelle/ports/InputSources.h"
#include "quorelle/ports/KeyEventPoster.h"
#include "quorelle/ports/Pasteboard.h"
#include "quorelle/ports/ProcessRunner.h"
#include "quorelle/ports/SymbolicHotKeys.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// The platform services the actions act through; all must outlive the dispatcher.
struct ActionPorts {
    Workspace& workspace;
    ApplicationSources& applicationSources;
    Pasteboard& pasteboard;
    // The selection that Shift+Insert and the middle button paste on X11; a platform without
    // one hands a pasteboard nothing reads.
    Pasteboard& primarySelection;
    KeyEventPoster& keys;
    InputSources& inputSources;
    SymbolicHotKeys& hotKeys;
    AccessibilityTrust& trust;
    AlertSound& sound;
    ProcessRunner& processes;
    DesktopChannels& channels;
};

}  // namespace quorelle
