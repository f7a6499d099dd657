#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorelle {

// The layouts named in the root window's _XKB_RULES_NAMES property (rules, model, layouts,
// variants and options, each ended by a NUL), one identifier per keyboard group in group
// order: the layout, followed by its variant in parentheses when it has one ("de(nodeadkeys)").
std::vector<std::string> layoutIdentifiers(std::string_view rulesNames);

}  // namespace quorelle
