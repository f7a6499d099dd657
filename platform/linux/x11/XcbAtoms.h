#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct xcb_connection_t;

namespace quorelle {

// The atoms of the names, in their order, interned in one round trip; none when the server
// did not answer for one of them.
std::optional<std::vector<std::uint32_t>> internAtoms(xcb_connection_t* connection,
                                                      std::span<const std::string_view> names);

// An unmapped window of the client's own whose property changes it hears of: where selection
// owners put what they convert, and what a property change asks the server's time of.
std::uint32_t createPropertyWindow(xcb_connection_t* connection, std::uint32_t root);

}  // namespace quorelle
