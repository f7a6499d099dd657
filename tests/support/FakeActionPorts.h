/*
 * Bundles the fakes so that a test can set up and inspect each one through its field, while the
 * code under test receives them as one ActionPorts from ports().
 */
#pragma once

#include "quorelle/actions/ActionPorts.h"
#include "support/CountingAlertSound.h"
#include "support/FakeAccessibilityTrust.h"
#include "support/FakeApplicationSources.h"
#include "support/FakeDesktopChannels.h"
#include "support/FakeInputSources.h"
#include "support/FakePasteboard.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeSymbolicHotKeys.h"
#include "support/FakeWorkspace.h"
#include "support/RecordingKeyEventPoster.h"

namespace quorelle::test {

// One fake of every port the actions use, handed out together.
struct FakeActionPorts {
    FakeWorkspace workspace;
    FakeApplicationSources applicationSources;
    FakePasteboard pasteboard;
    FakePasteboard primarySelection;
    RecordingKeyEventPoster keys;
    FakeInputSources inputSources;
    FakeSymbolicHotKeys hotKeys;
    FakeAccessibilityTrust trust;
    CountingAlertSound sound;
    FakeProcessRunner processes;
    FakeDesktopChannels channels;

    ActionPorts ports() {
        // The list is positional and has to follow the order ActionPorts expects. pasteboard and
        // primarySelection have the same type, so swapping them would still compile and only mix
        // up the two.
        return {workspace, applicationSources, pasteboard, primarySelection,
                keys,      inputSources,       hotKeys,    trust,
                sound,     processes,          channels};
    }
};

}  // namespace quorelle::test
