/*
 * Answers with the input sources that the test sets and records selections.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/InputSources.h"

namespace quorelle::test {

class FakeInputSources : public InputSources {
  public:
    std::vector<std::string> selectableSourceIdentifiers() override { return selectable; }
    std::optional<std::string> currentSourceIdentifier() override { return current; }
    // Only recorded: current stays as it was, so a test that needs the switch to take effect sets
    // it itself.
    void select(const std::string& identifier) override { selected.push_back(identifier); }

    std::vector<std::string> selectable;
    std::optional<std::string> current;
    std::vector<std::string> selected;
};

}  // namespace quorelle::test
