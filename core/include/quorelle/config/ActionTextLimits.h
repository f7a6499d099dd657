#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "quorelle/config/ActionKind.h"

namespace quorelle {

// How long the texts of an action may be, in characters (Unicode code points). As the document
// writes it a character takes at most six bytes (a control character becomes "\u0001"), so
// eight slots at their longest stay well under the size both programs read back, and a
// document of them is never refused.
namespace ActionTextLimits {
inline constexpr std::size_t snippet = 16'384;
inline constexpr std::size_t address = 8'192;
// An application's name and identifier, and a shortcut's name.
inline constexpr std::size_t name = 1'024;
}  // namespace ActionTextLimits

// Code points of UTF-8 text.
std::size_t characterCount(std::string_view text);

// Why an address, as it is stored (without the white space around it), could not be opened as
// written: a line break or NUL inside it, or more characters than an address may have.
std::optional<std::string> addressProblem(std::string_view address);

// Why `kind` may not be stored as it is: a text over its limit, or an address with a problem.
std::optional<std::string> actionTextProblem(const ActionKind& kind);

}  // namespace quorelle
