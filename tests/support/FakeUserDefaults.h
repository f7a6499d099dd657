#pragma once

#include <map>
#include <string>

#include "quorelle/ports/UserDefaults.h"

namespace quorelle::test {

// User defaults kept in memory; one object stands for one user's settings across launches.
class FakeUserDefaults : public UserDefaults {
  public:
    bool boolValue(std::string_view key) const override {
        const auto found = values_.find(std::string(key));
        return found != values_.end() && found->second;
    }
    void setBoolValue(std::string_view key, bool value) override {
        values_[std::string(key)] = value;
    }

  private:
    std::map<std::string, bool> values_;
};

}  // namespace quorelle::test
