#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "quorelle/config/AppConfiguration.h"

namespace quorelle {

// Why a document was rejected. `path` locates the offending member ("assignments[1].corner";
// empty for the document itself); `message` is what a user is shown.
struct DecodeError {
    std::string path;
    std::string message;

    bool operator==(const DecodeError&) const = default;
};

inline constexpr std::string_view kInvalidKindKeyCountMessage =
    "Invalid number of keys found, expected one.";

using DecodeResult = std::variant<AppConfiguration, DecodeError>;

DecodeResult decodeConfiguration(std::string_view bytes);
// Compact JSON; empty slots and an absent bundle identifier are left out.
std::string encodeConfiguration(const AppConfiguration& configuration);

}  // namespace quorelle
