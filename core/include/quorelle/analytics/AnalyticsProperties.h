#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace quorelle {

// The only kinds of value an analytics property may hold: text, integers, Booleans and lists
// of text. Keys are snake-case.
using AnalyticsValue = std::variant<std::string, std::int64_t, bool, std::vector<std::string>>;
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

// One usage event as the screens produce it, before the common properties are added.
struct AnalyticsEvent {
    std::string name;
    AnalyticsProperties properties;

    bool operator==(const AnalyticsEvent&) const = default;
};

// User properties to set: `set` overwrites, `setOnce` only fills what was never set.
struct UserPropertyUpdate {
    AnalyticsProperties set;
    AnalyticsProperties setOnce;

    bool operator==(const UserPropertyUpdate&) const = default;
};

nlohmann::json toJson(const AnalyticsProperties& properties);

}  // namespace quorelle
