#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorelle {

// The keyboard input sources (layouts) of the session.
class InputSources {
  public:
    virtual ~InputSources() = default;

    // Identifiers of the enabled sources the user can switch to, in the system's order; empty
    // when the list cannot be read.
    virtual std::vector<std::string> selectableSourceIdentifiers() = 0;
    virtual std::optional<std::string> currentSourceIdentifier() = 0;
    // Selects the source; failures are not reported.
    virtual void select(const std::string& identifier) = 0;
};

}  // namespace quorelle
