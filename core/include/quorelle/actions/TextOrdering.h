#pragma once

#include <compare>
#include <string_view>

namespace quorelle {

// Orders texts as a person reads them: letter case is ignored.
std::weak_ordering caseInsensitiveCompare(std::string_view lhs, std::string_view rhs);
// Like caseInsensitiveCompare, but runs of digits compare by their value, so "9" comes
// before "10".
std::weak_ordering naturalCompare(std::string_view lhs, std::string_view rhs);

}  // namespace quorelle
