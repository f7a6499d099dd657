#pragma once

#include "quorelle/ports/InputSources.h"

namespace quorelle {

// The keyboard layouts of a session that offers no way to read or switch them: switching plays
// the alert sound.
class EmptyInputSources final : public InputSources {
  public:
    std::vector<std::string> selectableSourceIdentifiers() override { return {}; }
    std::optional<std::string> currentSourceIdentifier() override { return std::nullopt; }
    void select(const std::string&) override {}
};

}  // namespace quorelle
