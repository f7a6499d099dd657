/*
 * Splits the raw property at its NULs and pairs its comma-separated layouts and variants by
 * position, so that an index into the result is the group number XkbInputSources reads and locks.
 */
#include "XkbRulesNames.h"

#include <algorithm>

namespace quorelle {
namespace {

// XKB keeps at most four groups; layouts named after them never take effect.
constexpr std::size_t kMaximumGroups = 4;

constexpr std::size_t kLayoutsField = 2;
constexpr std::size_t kVariantsField = 3;

// Keeps empty parts, so that positions hold: ",nodeadkeys" gives an empty part and "nodeadkeys".
// Empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> layoutIdentifiers(std::string_view rulesNames) {
    const std::vector<std::string_view> fields = split(rulesNames, '\0');
    // A missing or empty layouts field gives no identifiers instead of a single empty one.
    if (fields.size() <= kLayoutsField || fields[kLayoutsField].empty()) {
        return {};
    }
    const std::vector<std::string_view> layouts = split(fields[kLayoutsField], ',');
    const std::vector<std::string_view> variants = fields.size() > kVariantsField
                                                       ? split(fields[kVariantsField], ',')
                                                       : std::vector<std::string_view>();
    std::vector<std::string> identifiers;
    for (std::size_t group = 0; group < std::min(layouts.size(), kMaximumGroups); ++group) {
        std::string identifier(layouts[group]);
        // The variants may be fewer than the layouts. Layouts "us,de" with variants ",nodeadkeys"
        // give "us" and "de(nodeadkeys)".
        if (group < variants.size() && !variants[group].empty()) {
            identifier += "(" + std::string(variants[group]) + ")";
        }
        identifiers.push_back(std::move(identifier));
    }
    return identifiers;
}

}  // namespace quorelle
