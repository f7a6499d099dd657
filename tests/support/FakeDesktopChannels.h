#pragma once

#include <map>

#include "quorelle/config/ActionKind.h"
#include "quorelle/ports/DesktopChannels.h"

namespace quorelle::test {

// A desktop that offers a channel for every kind of action but those given a reason here.
class FakeDesktopChannels final : public DesktopChannels {
  public:
    std::optional<std::string> missingChannel(ActionKind::Case kind) override {
        const auto found = missing.find(kind);
        return found == missing.end() ? std::nullopt : std::optional(found->second);
    }

    std::map<ActionKind::Case, std::string> missing;
};

}  // namespace quorelle::test
