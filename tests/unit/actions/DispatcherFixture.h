/*
 * Provides the dispatcher that the action tests share, wired to fakes for everything it can reach.
 * Tests set up the fakes, start an action with run, move time with advance and read the fakes or
 * the logger afterwards. The free functions build the nested hot-key preferences that the search
 * action looks up.
 */
#pragma once

#include <gtest/gtest.h>

#include "quorelle/actions/ActionDispatcher.h"
#include "support/FakeActionPorts.h"
#include "support/ManualClock.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"

namespace quorelle::test {

inline constexpr const char* kOwnIdentifier = "org.quorelle.helper";
inline constexpr const char* kShortcutsTool = "/usr/bin/quorelle-shortcuts";

// A dispatcher over recording fakes, in virtual time.
class DispatcherFixture : public ::testing::Test {
  protected:
    // The gesture is always the same one, since these tests vary only the action.
    void run(ActionKind kind) {
        dispatcher.run(AssignedAction::make(std::move(kind)),
                       TrackpadGesture{TrackpadCorner::topLeft, TapPattern::doubleTap, 1.0});
    }

    void advance(double seconds) { queue.advance(MainQueue::Duration(seconds)); }

    // Members are built in this order and destroyed in reverse: the queue needs the clock, and the
    // dispatcher comes last because it is given the ports, the queue and the logger.
    ManualClock clock;
    ManualMainQueue queue{clock};
    FakeActionPorts fakes;
    RecordingLogger logger;
    ActionDispatcher dispatcher{fakes.ports(), queue, logger,
                                ActionDispatcher::Settings{kOwnIdentifier, kShortcutsTool, {}}};
};

// The symbolic hot keys holding only the given entry "64".
inline PreferenceValue hotKeysWithSearchEntry(PreferenceValue entry) {
    return PreferenceValue::Dictionary{{"64", std::move(entry)}};
}

// Takes the enabled value as a PreferenceValue, so a caller can also store something other than a
// bool there.
inline PreferenceValue hotKeyEntry(PreferenceValue enabled, PreferenceValue::List parameters) {
    return PreferenceValue::Dictionary{
        {"enabled", std::move(enabled)},
        {"value", PreferenceValue::Dictionary{{"parameters", std::move(parameters)},
                                              {"type", std::string("standard")}}}};
}

// Command-Space, as the system sets it up.
inline PreferenceValue commandSpaceSearchShortcut() {
    return hotKeysWithSearchEntry(
        hotKeyEntry(true, {std::int64_t{32}, std::int64_t{49}, std::int64_t{0x100000}}));
}

}  // namespace quorelle::test
