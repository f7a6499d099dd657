#include "quorelle/config/DisplayText.h"

#include <utf8proc.h>

#include <algorithm>
#include <vector>

namespace quorelle {

namespace {

struct Scalar {
    utf8proc_int32_t value;
    std::size_t offset;
    std::size_t length;
};

// Decodes UTF-8 into Unicode scalars; each byte of an ill-formed sequence stands for one
// U+FFFD, so callers never lose or split bytes.
std::vector<Scalar> decodeScalars(std::string_view text) {
    constexpr utf8proc_int32_t kReplacementCharacter = 0xFFFD;
    std::vector<Scalar> scalars;
    std::size_t offset = 0;
    while (offset < text.size()) {
        utf8proc_int32_t value = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                             static_cast<utf8proc_ssize_t>(text.size() - offset), &value);
        if (length <= 0) {
            scalars.push_back({kReplacementCharacter, offset, 1});
            offset += 1;
        } else {
            scalars.push_back({value, offset, static_cast<std::size_t>(length)});
            offset += static_cast<std::size_t>(length);
        }
    }
    return scalars;
}

// Space, line and paragraph separators plus the C0 breaks tab to carriage return and the C1
// next line; format characters such as the zero-width space are kept.
bool isWhitespaceOrNewline(utf8proc_int32_t scalar) {
    if (scalar == 0x09 || (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85) {
        return true;
    }
    const auto category = utf8proc_category(scalar);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

// Byte offsets at which the extended grapheme clusters of `text` begin.
std::vector<std::size_t> graphemeStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    utf8proc_int32_t state = 0;
    const Scalar* previous = nullptr;
    const auto scalars = decodeScalars(text);
    for (const auto& scalar : scalars) {
        if (!previous || utf8proc_grapheme_break_stateful(previous->value, scalar.value, &state)) {
            starts.push_back(scalar.offset);
        }
        previous = &scalar;
    }
    return starts;
}

}  // namespace

std::string trimmedWhitespace(std::string_view text) {
    const auto scalars = decodeScalars(text);
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (const auto& scalar : scalars) {
        if (!isWhitespaceOrNewline(scalar.value)) {
            begin = std::min(begin, scalar.offset);
            end = scalar.offset + scalar.length;
        }
    }
    if (begin >= end) {
        return {};
    }
    return std::string(text.substr(begin, end - begin));
}

std::size_t graphemeCount(std::string_view text) {
    return graphemeStarts(text).size();
}

std::string snippetPreview(std::string_view text) {
    constexpr std::size_t kShownCharacters = 24;
    std::string oneLine(text);
    std::ranges::replace(oneLine, '\n', ' ');
    const auto trimmed = trimmedWhitespace(oneLine);
    const auto starts = graphemeStarts(trimmed);
    if (starts.size() <= kShownCharacters) {
        return "\"" + trimmed + "\"";
    }
    return "\"" + trimmed.substr(0, starts[kShownCharacters]) + "...\"";
}

std::string urlDisplayHost(std::string_view urlString) {
    auto host = trimmedWhitespace(urlString);
    if (host.starts_with("https://")) {
        host.erase(0, 8);
    } else if (host.starts_with("http://")) {
        host.erase(0, 7);
    }
    if (host.starts_with("www.")) {
        host.erase(0, 4);
    }
    if (const auto slash = host.find('/'); slash != std::string::npos) {
        host.erase(slash);
    }
    // Nothing left of the address (only white space, or only a scheme): show it as typed.
    return host.empty() ? std::string(urlString) : host;
}

std::string groupedNumber(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        if (at > 0 && (digits.size() - at) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[at];
    }
    return grouped;
}

}  // namespace quorelle
