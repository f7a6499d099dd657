#pragma once

#include <string_view>

namespace quorelle {

// The application's persistent per-user flags. An unset flag reads as false.
class UserDefaults {
  public:
    virtual ~UserDefaults() = default;
    virtual bool boolValue(std::string_view key) const = 0;
    virtual void setBoolValue(std::string_view key, bool value) = 0;
};

}  // namespace quorelle
