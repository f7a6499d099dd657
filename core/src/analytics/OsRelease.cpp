/*
 * Extracts the major number from the first VERSION_ID line of an os-release text: the value is
 * located line by line, an opening quote is skipped and the leading digits are read, with 0
 * standing for no usable number.
 */
#include "quorelle/analytics/OsRelease.h"

#include <string>

#include "quorelle/config/FileContents.h"

namespace quorelle {

namespace {

constexpr std::string_view kVersionIdKey = "VERSION_ID=";
constexpr std::int64_t kLargestPlausibleMajor = 1'000'000;

std::string_view versionIdValue(std::string_view document) {
    while (!document.empty()) {
        const std::size_t end = document.find('\n');
        const std::string_view line = document.substr(0, end);
        if (line.starts_with(kVersionIdKey)) {
            return line.substr(kVersionIdKey.size());
        }
        if (end == std::string_view::npos) {
            break;
        }
        document.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

std::int64_t osMajorVersion(std::string_view osRelease) {
    std::string_view value = versionIdValue(osRelease);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        value.remove_prefix(1);
    }
    std::int64_t major = 0;
    // Stops at the first non-digit, so "22.04" gives 22 and a closing quote needs no handling.
    for (const char digit : value) {
        if (digit < '0' || digit > '9') {
            break;
        }
        major = major * 10 + (digit - '0');
        // Checked after each digit, so major stays below about ten million and cannot overflow.
        if (major > kLargestPlausibleMajor) {
            return 0;
        }
    }
    return major;
}

std::int64_t osMajorVersionFromFile(const std::filesystem::path& file) {
    std::string document;
    if (readFileContents(file, document)) {
        return 0;
    }
    return osMajorVersion(document);
}

}  // namespace quorelle
