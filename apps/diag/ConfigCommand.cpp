/*
 * Loads a configuration through the store and turns it back into JSON together with facts derived
 * from it. runConfig stops at a load error; otherwise report re-encodes the loaded configuration
 * and adds slotList's entries and the configuration's own counters. The whole object is built
 * before anything is streamed, so an exception on the way leaves `out` untouched.
 */
#include "ConfigCommand.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/ConfigurationStore.h"

namespace quorelle::diag {

namespace {

using nlohmann::ordered_json;

ordered_json slotObject(TrackpadCorner corner, TapPattern pattern, const AssignedAction& action) {
    return {{"corner", std::string(rawValue(corner))},
            {"pattern", rawValue(pattern)},
            {"title", action.kind.title()},
            {"subtitle", std::string(action.kind.subtitle())},
            {"displayTitle", action.displayTitle()},
            {"actionType", std::string(action.kind.actionTypeName())}};
}

// Assigned slots in the order the main window lists them.
ordered_json slotList(const AppConfiguration& configuration) {
    // Starting from an explicit array makes a configuration with no assigned slots give [] instead
    // of null.
    ordered_json slots = ordered_json::array();
    for (const CornerAssignment& assignment : configuration.assignments) {
        // A corner with both taps assigned gives two entries, double tap first; one with only a
        // triple tap gives one.
        for (TapPattern pattern : {TapPattern::doubleTap, TapPattern::tripleTap}) {
            if (const auto& action = assignment.slot(pattern)) {
                slots.push_back(slotObject(assignment.corner, pattern, *action));
            }
        }
    }
    return slots;
}

ordered_json report(const AppConfiguration& configuration) {
    // The encoder's text is parsed again so that it nests as an object; inserted as it is, it
    // would become one quoted string.
    return {{"configuration", ordered_json::parse(encodeConfiguration(configuration))},
            {"slots", slotList(configuration)},
            {"assignedSlotsCount", configuration.assignedSlotsCount()},
            {"enabledSlotsCount", configuration.enabledSlotsCount()},
            {"hasDoubleTapAssignment", configuration.hasDoubleTapAssignment()},
            {"hasTripleTapAssignment", configuration.hasTripleTapAssignment()},
            {"configuredActionTypes", configuration.configuredActionTypes()},
            {"hasEnabledAccessibilityAction", configuration.hasEnabledAccessibilityAction()}};
}

}  // namespace

ExitStatus runConfig(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const DecodeResult loaded = loadConfigurationFile(file);
    if (const auto* error = std::get_if<DecodeError>(&loaded)) {
        err << error->message << '\n';
        return ExitStatus::failure;
    }
    out << report(std::get<AppConfiguration>(loaded)).dump() << '\n';
    return ExitStatus::success;
}

}  // namespace quorelle::diag
