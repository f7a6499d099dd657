#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace quorelle {

// A loosely typed value of the system's preferences, as a property list holds it.
class PreferenceValue {
  public:
    using List = std::vector<PreferenceValue>;
    using Dictionary = std::map<std::string, PreferenceValue>;
    using Value =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Dictionary>;

    PreferenceValue() = default;
    template <typename Alternative>
    requires(!std::same_as<std::remove_cvref_t<Alternative>, PreferenceValue> &&
             std::constructible_from<Value, Alternative&&>)
        PreferenceValue(Alternative&& value)  // NOLINT: implicit by design, like the variant's
        : value_(std::forward<Alternative>(value)) {}

    bool isAbsent() const { return std::holds_alternative<std::monostate>(value_); }
    template <typename Alternative>
    const Alternative* get() const {
        return std::get_if<Alternative>(&value_);
    }

    bool operator==(const PreferenceValue&) const = default;

  private:
    Value value_;
};

}  // namespace quorelle
