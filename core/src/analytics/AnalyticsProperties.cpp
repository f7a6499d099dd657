/*
 * Turns a property map into a JSON object, visiting each variant so its value keeps its own JSON
 * type.
 */
#include "quorelle/analytics/AnalyticsProperties.h"

namespace quorelle {

nlohmann::json toJson(const AnalyticsProperties& properties) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : properties) {
        std::visit([&object, &key](const auto& held) { object[key] = held; }, value);
    }
    return object;
}

}  // namespace quorelle
