/*
 * Compares text for searching and sorting without regard to case, with runs of digits ordered by
 * their value. Text is folded first and then walked byte by byte; callers that sort many names can
 * fold each once and use the comparison for folded text directly.
 */
#include "quorelle/actions/TextOrdering.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace quorelle {

// Case folding makes "A" and "a" the same text for comparison; text that is not valid UTF-8
// is compared as it stands.
std::string caseFolded(std::string_view text) {
    // On success utf8proc allocates the result with malloc, so it must be released with free,
    // which the owner below does even if building the string throws. Composing gives a letter with
    // a separate accent the same bytes as its single-character form.
    utf8proc_uint8_t* folded = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
        static_cast<utf8proc_ssize_t>(text.size()), &folded,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) {
        return std::string(text);
    }
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(folded, &std::free);
    return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

std::string_view digitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return text.substr(from, end - from);
}

// Compares two runs of digits by value, whatever their length.
std::weak_ordering compareNumbers(std::string_view lhs, std::string_view rhs) {
    // Leading zeros do not count: "007" becomes "7", and "000" becomes empty, which sorts below
    // any other number.
    const auto significant = [](std::string_view digits) {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    const std::string_view left = significant(lhs);
    const std::string_view right = significant(rhs);
    // Without leading zeros the longer run is the larger number. Runs of equal length compare as
    // text, which gives the same order as their values, and no conversion means no overflow on
    // long runs.
    if (left.size() != right.size()) {
        return left.size() <=> right.size();
    }
    return left.compare(right) <=> 0;
}

}  // namespace

// An empty part is found in any text.
bool caseInsensitiveContains(std::string_view text, std::string_view part) {
    return caseFolded(text).find(caseFolded(part)) != std::string::npos;
}

std::weak_ordering naturalCompare(std::string_view lhs, std::string_view rhs) {
    return naturalCompareFolded(caseFolded(lhs), caseFolded(rhs));
}

// Both texts must already be case folded. "file9" comes before "file10": the letters match, then
// the runs "9" and "10" are compared as numbers. The order is weak, since "a01" and "a1" are
// equivalent without being equal.
std::weak_ordering naturalCompareFolded(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            const std::string_view leftNumber = digitRun(left, i);
            const std::string_view rightNumber = digitRun(right, j);
            if (const auto order = compareNumbers(leftNumber, rightNumber); order != 0) {
                return order;
            }
            // Equal numbers may differ in length, as "01" and "1" do, so each side advances by its
            // own run.
            i += leftNumber.size();
            j += rightNumber.size();
            continue;
        }
        // Bytes are compared unsigned, so that the bytes of non-ASCII UTF-8 characters sort after
        // ASCII even where char is signed.
        const auto leftByte = static_cast<unsigned char>(left[i]);
        const auto rightByte = static_cast<unsigned char>(right[j]);
        if (leftByte != rightByte) {
            return leftByte <=> rightByte;
        }
        ++i;
        ++j;
    }
    // One side is used up here, and the one with text left sorts later: "app" comes before "app
    // 2".
    return (left.size() - i) <=> (right.size() - j);
}

}  // namespace quorelle
