/*
 * Parses version text into dotted numbers plus whatever follows them, and orders versions by both.
 * parse calls takeNumber for each number and keeps the rest as the suffix: "1.2.0-beta.3" becomes
 * 1, 2, 0 and "-beta.3". The comparison goes through the numbers first and turns to the suffixes,
 * by way of compareNaturally, only when all numbers agree.
 */
#include "quorelle/update/SoftwareVersion.h"

#include <algorithm>
#include <charconv>

namespace quorelle {

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

// Reads the number at the start of `text` and drops it from `text`.
std::optional<unsigned long> takeNumber(std::string_view& text) {
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for unsigned long also ends here, which makes parse reject the whole
    // text.
    if (error != std::errc{}) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

std::string_view takeRun(std::string_view& text, bool digits) {
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length]) == digits) {
        ++length;
    }
    const std::string_view run = text.substr(0, length);
    text.remove_prefix(length);
    return run;
}

// Text order, except that runs of digits compare by their value.
std::strong_ordering compareNaturally(std::string_view left, std::string_view right) {
    while (!left.empty() && !right.empty()) {
        const bool digits = isDigit(left.front());
        if (digits != isDigit(right.front())) {
            return left.front() <=> right.front();
        }
        // Both texts start with the kind of character that digits names, so each run is non-empty
        // and the loop advances.
        std::string_view leftRun = takeRun(left, digits);
        std::string_view rightRun = takeRun(right, digits);
        if (digits) {
            // Leading zeros carry no value; after them the longer run is the larger number.
            leftRun.remove_prefix(std::min(leftRun.find_first_not_of('0'), leftRun.size()));
            // In a run of zeros the search finds nothing, and std::min then drops the run whole,
            // so "00" equals "0".
            rightRun.remove_prefix(std::min(rightRun.find_first_not_of('0'), rightRun.size()));
            // Comparing lengths avoids a conversion that could overflow: "rc2" precedes "rc10"
            // because 1 digit is fewer than 2.
            if (leftRun.size() != rightRun.size()) {
                return leftRun.size() <=> rightRun.size();
            }
        }
        if (const int order = leftRun.compare(rightRun); order != 0) {
            return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
        }
    }
    // At least one text is used up; characters left in the other make it greater, so "rc" precedes
    // "rc1".
    return left.size() <=> right.size();
}

}  // namespace

std::optional<SoftwareVersion> SoftwareVersion::parse(std::string_view text) {
    if (text.empty() || !isDigit(text.front())) {
        return std::nullopt;
    }
    std::vector<unsigned long> numbers;
    for (;;) {
        const std::optional<unsigned long> number = takeNumber(text);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
        // A dot without a digit after it ends the numbers and stays in the suffix.
        if (text.size() < 2 || text[0] != '.' || !isDigit(text[1])) {
            break;
        }
        text.remove_prefix(1);
    }
    return SoftwareVersion(std::move(numbers), std::string(text));
}

std::strong_ordering SoftwareVersion::operator<=>(const SoftwareVersion& other) const {
    const std::size_t parts = std::max(numbers_.size(), other.numbers_.size());
    for (std::size_t index = 0; index < parts; ++index) {
        // Missing numbers count as 0, so 1.2 and 1.2.0 tie here.
        const unsigned long mine = index < numbers_.size() ? numbers_[index] : 0;
        const unsigned long theirs = index < other.numbers_.size() ? other.numbers_[index] : 0;
        if (mine != theirs) {
            return mine <=> theirs;
        }
    }
    if (suffix_.empty() || other.suffix_.empty()) {
        // false orders before true, so the version without a suffix is greater: 2.0 follows
        // 2.0-rc1.
        return suffix_.empty() <=> other.suffix_.empty();
    }
    return compareNaturally(suffix_, other.suffix_);
}

}  // namespace quorelle
