#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace quorelle {

// The text with letter case removed: "A" and "a" fold to the same text. Texts ordered by their
// folded forms read as a person expects, and a long list sorts faster when each text is folded
// once up front.
std::string caseFolded(std::string_view text);
// Orders texts as a person reads them: letter case is ignored, and runs of digits compare by
// their value, so "9" comes before "10".
std::weak_ordering naturalCompare(std::string_view lhs, std::string_view rhs);
// The same order for texts that are already case-folded, for sorting long lists.
std::weak_ordering naturalCompareFolded(std::string_view left, std::string_view right);
// Whether `text` contains `part`, letter case ignored. Full Unicode case folding serves every
// language but Turkish and Azeri, whose dotted and dotless i it folds as elsewhere.
bool caseInsensitiveContains(std::string_view text, std::string_view part);

}  // namespace quorelle
