#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorelle {

// A program version as release feeds write it: dot-separated numbers, optionally followed by
// a pre-release suffix ("1.4", "1.10.2", "2.0b3", "2.0-beta.1").
//
// Numbers compare by value, part by part, and a missing part counts as zero, so "1.10" is newer
// than "1.9" and "1.2" equals "1.2.0". With equal numbers a version without suffix is newer than
// one with a suffix, because a pre-release comes before its release; two suffixes compare as
// text in which runs of digits compare by value ("b10" after "b9").
class SoftwareVersion {
  public:
    // None when the text does not start with a number or a number is too large.
    static std::optional<SoftwareVersion> parse(std::string_view text);

    std::strong_ordering operator<=>(const SoftwareVersion& other) const;
    bool operator==(const SoftwareVersion& other) const { return (*this <=> other) == 0; }

  private:
    SoftwareVersion(std::vector<unsigned long> numbers, std::string suffix)
        : numbers_(std::move(numbers)), suffix_(std::move(suffix)) {}

    std::vector<unsigned long> numbers_;
    std::string suffix_;
};

}  // namespace quorelle
